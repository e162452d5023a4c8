#pragma once
// Golden images of drawn frames: the tools' PNG pictures.
#include "PngImage.h"

namespace texttest {

using pngimage::CountDifferentPixels;
using pngimage::Image;
using pngimage::ReadPng;
using pngimage::WritePng;

}  // namespace texttest
