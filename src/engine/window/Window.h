#pragma once
// Window: the game's one SDL window with its OpenGL ES 3.0 context, or, headless, an
// offscreen surface (SDL's offscreen driver: EGL on Mesa) that renders the same way.
// It turns SDL's window events into the app's pause, resume and quit, hands every input
// event to the input system, and toggles fullscreen on F11.
//
// The game keeps the portrait aspect of the size it was opened with: a window resized
// to another shape, or fullscreen on a landscape monitor, shows the game's screen as the
// largest centred rectangle of that aspect, with black bars (see ScreenMetrics.h). The
// screen rectangle is what the game renders into, reads touches in and screenshots.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <SDL_events.h>

#include "engine/window/ScreenMetrics.h"

namespace pigmenta {

class InputSystem;

struct WindowOptions {
  std::string title = "Pigmenta";
  int width = 540;   // portrait, in screen points
  int height = 960;
  bool headless = false;
  bool resizable = true;
  bool fullscreen = false;
};

/// What one event poll found that the app loop acts on.
struct WindowEvents {
  bool quitRequested = false;
  bool paused = false;    // the window was minimised or the app went to the background
  bool resumed = false;
  bool resized = false;   // the drawable size changed (a resize, fullscreen, another display)
  std::vector<std::string> droppedFiles;  // paths of files dropped onto the window, in order
};

/// An RGBA8 image, rows top to bottom.
struct PixelImage {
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

  /// Polls every pending SDL event: window events become the result, input events go to
  /// `input` (when given) with the screen geometry they were made in. Call once per frame,
  /// before World::Frame.
  WindowEvents PollEvents(InputSystem* input = nullptr);
  /// Presents the frame, painting the bars around the screen black (a no-op headless).
  void Present();
  /// The whole drawable in pixels (larger than the window size on high-density displays).
  int DrawableWidth() const;
  int DrawableHeight() const;
  /// The game's screen: its rectangle in the drawable, and its size in pixels. Renderers
  /// take their aspect and viewport from here, not from the drawable.
  ScreenRect Screen() const { return Metrics().screen; }
  int ScreenWidth() const { return Screen().width; }
  int ScreenHeight() const { return Screen().height; }
  /// Window, drawable and screen sizes together (what input positions are converted with).
  ScreenMetrics Metrics() const;
  bool IsHeadless() const { return options_.headless; }
  /// Switches between a window and fullscreen on the desktop's resolution (F11 does this).
  /// Headless it does nothing and returns false.
  bool SetFullscreen(bool fullscreen);
  bool IsFullscreen() const;
  /// Reads back the game's screen from the current framebuffer, rows top to bottom (call
  /// after drawing, before Present).
  PixelImage ReadPixels() const;
  /// Binds the default framebuffer for drawing, with the viewport on the game's screen.
  void BindDefaultFramebuffer() const;

  struct Impl;

 private:
  explicit Window(const WindowOptions& options);
  void HandleWindowEvent(const SDL_WindowEvent& event, WindowEvents& events);
  void PaintBars() const;
  WindowOptions options_;
  std::unique_ptr<Impl> impl_;
};

/// Writes an image as a PNG file; false (with an error line) when it cannot.
bool WritePng(const std::string& path, const PixelImage& image);

}  // namespace pigmenta
