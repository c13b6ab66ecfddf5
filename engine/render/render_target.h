#pragma once
// An offscreen picture: the scene drawn at the quality's internal resolution and sample count,
// then resolved into a plain colour texture. The window stretches that texture over itself; a
// camera with a target texture (the minimap) keeps it for the UI to show.
#include <string>

namespace eng {

class RenderTarget {
 public:
  RenderTarget() = default;
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  // Makes the buffers for this size and sample count (0 or more), keeping them when nothing
  // changed. False with the reason in error when the driver refuses.
  bool Ensure(int width, int height, int samples, std::string& error);

  // Makes it the draw target, with the viewport over all of it.
  void Bind() const;
  // Folds the samples into the colour texture (nothing to do without multisampling).
  void Resolve() const;
  // Stretches the resolved picture over the framebuffer target of this size.
  void BlitTo(unsigned framebuffer, int width, int height) const;

  unsigned colorTexture() const { return colorTexture_; }
  unsigned resolvedFramebuffer() const { return resolveFbo_; }
  int width() const { return width_; }
  int height() const { return height_; }
  int samples() const { return samples_; }

 private:
  void Release();

  unsigned drawFbo_ = 0;  // multisampled when samples_ > 0, else the resolve target itself
  unsigned resolveFbo_ = 0;
  unsigned colorTexture_ = 0;
  unsigned msaaColor_ = 0;
  unsigned depth_ = 0;
  int width_ = 0;
  int height_ = 0;
  int samples_ = -1;           // what the driver gave (it may cap the request)
  int requestedSamples_ = -1;  // what was asked, so a capped request is not rebuilt every frame
};

}  // namespace eng
