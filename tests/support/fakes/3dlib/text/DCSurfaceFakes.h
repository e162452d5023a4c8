#pragma once
// The neutral answers of the ports of 3dlib/text/DCSurface.h, for the tests: each method
// answers as if nothing in particular were there. A test derives from a
// fake and overrides what it needs.
#include "3dlib/text/DCSurface.h"

class FakeDcSurface : public DcSurface {
 public:
  int GetKind() const override { return kDcKind8888; }
  bool Create(int width, int height) override {
    (void)width;
    (void)height;
    return false;
  }
  bool Lock(DcLock& lock) override {
    lock = DcLock{};
    return false;
  }
  void Unlock() override {}
  bool GetDC(DcCanvas*& canvas) override {
    canvas = nullptr;
    return false;
  }
  void ReleaseDC(DcCanvas* canvas) override { (void)canvas; }
  void ColorFill(const DcRect* rect, uint32_t colour) override {
    (void)rect;
    (void)colour;
  }
  void DrawImage(int x, int y, int width, int height, intptr_t argument) override {
    (void)x;
    (void)y;
    (void)width;
    (void)height;
    (void)argument;
  }
};
