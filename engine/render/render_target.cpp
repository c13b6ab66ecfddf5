/*
 * Owns the GL objects of an offscreen picture and moves the picture from buffer to buffer. Ensure
 * allocates, Bind directs drawing into drawFbo_, Resolve brings the result into the texture behind
 * resolveFbo_, and BlitTo copies that out; a frame uses them in this order. Without multisampling
 * both framebuffers are the same object, which Release and Resolve check for. Ensure, when it
 * rebuilds, and BlitTo leave framebuffer 0 bound.
 */
#include "engine/render/render_target.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace eng {

namespace {

// Judges whichever framebuffer is bound, so it must run before the binding moves on. error is
// written on failure alone.
bool Complete(const char* what, std::string& error) {
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  if (status == GL_FRAMEBUFFER_COMPLETE) return true;
  error = std::string("the ") + what + " framebuffer is incomplete (status " +
          std::to_string(status) + ")";
  return false;
}

}  // namespace

RenderTarget::~RenderTarget() { Release(); }

void RenderTarget::Release() {
  if (drawFbo_ && drawFbo_ != resolveFbo_) glDeleteFramebuffers(1, &drawFbo_);
  if (resolveFbo_) glDeleteFramebuffers(1, &resolveFbo_);
  if (colorTexture_) glDeleteTextures(1, &colorTexture_);
  if (msaaColor_) glDeleteRenderbuffers(1, &msaaColor_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  drawFbo_ = resolveFbo_ = colorTexture_ = msaaColor_ = depth_ = 0;
  // Values no request can match, as Ensure raises sizes to at least 1 and samples to at least 0,
  // so the next call rebuilds.
  width_ = height_ = 0;
  samples_ = -1;
  requestedSamples_ = -1;
}

bool RenderTarget::Ensure(int width, int height, int samples, std::string& error) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  samples = std::max(samples, 0);
  if (width == width_ && height == height_ && samples == requestedSamples_) return true;
  Release();
  // Set after Release, which resets it to -1. A failed build calls Release again, so the same
  // request is tried afresh on the next call; a caller that doesn't want that must remember the
  // refusal.
  requestedSamples_ = samples;
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  samples = std::min(samples, static_cast<int>(maxSamples));

  glGenTextures(1, &colorTexture_);
  glBindTexture(GL_TEXTURE_2D, colorTexture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);

  glGenFramebuffers(1, &resolveFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture_, 0);

  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  if (samples > 0) {
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, width, height);
    glGenRenderbuffers(1, &msaaColor_);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
    // resolveFbo_ is still bound here and is checked before drawFbo_ takes its place.
    if (!Complete("resolve", error)) {
      glBindFramebuffer(GL_FRAMEBUFFER, 0);
      Release();
      return false;
    }
    glGenFramebuffers(1, &drawFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
  } else {
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    drawFbo_ = resolveFbo_;
  }
  // Goes to the framebuffer bound last: drawFbo_ with multisampling, resolveFbo_ without.
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  const bool ok = Complete(samples > 0 ? "multisampled scene" : "scene", error);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) {
    Release();
    return false;
  }
  width_ = width;
  height_ = height;
  samples_ = samples;
  return true;
}

void RenderTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
  glViewport(0, 0, width_, height_);
}

void RenderTarget::Resolve() const {
  if (drawFbo_ == resolveFbo_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
  // GL resolves samples between rectangles of equal size, so any stretching waits for BlitTo.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::BlitTo(unsigned framebuffer, int width, int height) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
  // Equal sizes copy pixel for pixel; a 960x540 picture going to 1280x720 is smoothed.
  const GLenum filter = width == width_ && height == height_ ? GL_NEAREST : GL_LINEAR;
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, filter);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace eng
