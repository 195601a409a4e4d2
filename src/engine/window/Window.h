#pragma once
// Window: the game's one SDL window with its OpenGL ES 3.0 context, or, headless, an
// offscreen surface (SDL's offscreen driver: EGL on Mesa) that renders the same way.
// It turns SDL's window events into the app's pause, resume and quit.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pigmenta {

struct WindowOptions {
  std::string title = "Pigmenta";
  int width = 540;   // portrait, in screen points
  int height = 960;
  bool headless = false;
  bool resizable = true;
};

/// What one event poll found that the app loop acts on.
struct WindowEvents {
  bool quitRequested = false;
  bool paused = false;    // the window was minimised or the app went to the background
  bool resumed = false;
  bool resized = false;
};

/// An RGBA8 image, rows top to bottom.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
};

class Window {
 public:
  /// Opens the window and its GL context; nullptr (with an error line) when it cannot.
  static std::unique_ptr<Window> Create(const WindowOptions& options);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Polls every pending SDL event. Other engine services read input through their own hooks.
  WindowEvents PollEvents();
  /// Presents the frame (a no-op headless).
  void Present();
  /// The drawable size in pixels (larger than the window size on high-density displays).
  int DrawableWidth() const;
  int DrawableHeight() const;
  bool IsHeadless() const { return options_.headless; }
  /// Reads back the current framebuffer (call after drawing, before Present).
  Image ReadPixels() const;
  /// Binds the default framebuffer for drawing.
  void BindDefaultFramebuffer() const;

  struct Impl;

 private:
  explicit Window(const WindowOptions& options);
  WindowOptions options_;
  std::unique_ptr<Impl> impl_;
};

/// Writes an image as a PNG file; false (with an error line) when it cannot.
bool WritePng(const std::string& path, const Image& image);

}  // namespace pigmenta
