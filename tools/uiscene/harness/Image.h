#pragma once
// A picture of the composed screen: the tools' PNG pictures.
#include "PngImage.h"

namespace uiharness {

using pngimage::CountDifferentPixels;
using pngimage::Image;
using pngimage::ReadPng;
using pngimage::WritePng;

}  // namespace uiharness
