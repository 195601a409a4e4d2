#include "engine/window/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"

namespace pigmenta {

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  // Headless, SDL's offscreen window has no default framebuffer worth reading on every
  // driver, so frames render into our own renderbuffer of the window's size.
  GLuint framebuffer = 0;
  GLuint colorBuffer = 0;
  GLuint depthBuffer = 0;
  int width = 0;
  int height = 0;
};

namespace {

// The GL driver (Mesa) makes allocations while it starts that it keeps for the life of the
// process and frees from an unloaded module, so leak checks cannot attribute them; they
// are left out of the check, which then looks at ours.
class DriverStartupAllocations {
 public:
#if defined(__SANITIZE_ADDRESS__)
  DriverStartupAllocations() { __lsan_disable(); }
  ~DriverStartupAllocations() { __lsan_enable(); }
#endif
};

bool CreateOffscreenTarget(Window::Impl& impl, int width, int height) {
  glGenFramebuffers(1, &impl.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, impl.framebuffer);
  glGenRenderbuffers(1, &impl.colorBuffer);
  glBindRenderbuffer(GL_RENDERBUFFER, impl.colorBuffer);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, impl.colorBuffer);
  glGenRenderbuffers(1, &impl.depthBuffer);
  glBindRenderbuffer(GL_RENDERBUFFER, impl.depthBuffer);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, impl.depthBuffer);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (!complete) LogError("the offscreen framebuffer is incomplete");
  return complete;
}

}  // namespace

std::unique_ptr<Window> Window::Create(const WindowOptions& options) {
  [[maybe_unused]] const DriverStartupAllocations driverStartup;
  // Headless audio is the audio system's choice (the dummy driver); video is ours.
  if (options.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  // Touches arrive as touches; the mouse stays the mouse (no synthetic duplicates).
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // Android's back button comes to the game as a key instead of closing the activity.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    LogError("SDL video could not start: {0}", SDL_GetError());
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

  auto window = std::unique_ptr<Window>(new Window(options));
  window->impl_ = std::make_unique<Impl>();
  Impl& impl = *window->impl_;
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable && !options.headless) flags |= SDL_WINDOW_RESIZABLE;
  if (options.headless) flags |= SDL_WINDOW_HIDDEN;
  if (options.fullscreen && !options.headless) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  impl.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 options.width, options.height, flags);
  if (!impl.window) {
    LogError("the window could not open: {0}", SDL_GetError());
    return nullptr;
  }
  impl.context = SDL_GL_CreateContext(impl.window);
  if (!impl.context) {
    LogError("no OpenGL ES 3 context: {0}", SDL_GetError());
    SDL_DestroyWindow(impl.window);
    impl.window = nullptr;
    return nullptr;
  }
  // Below half the design size the game's text stops being readable.
  SDL_SetWindowMinimumSize(impl.window, std::max(options.width / 2, 1), std::max(options.height / 2, 1));
  SDL_GL_MakeCurrent(impl.window, impl.context);
  if (!options.headless) SDL_GL_SetSwapInterval(1);
  impl.width = options.width;
  impl.height = options.height;
  if (options.headless && !CreateOffscreenTarget(impl, options.width, options.height)) return nullptr;
  LogInfo("GL: {0} / {1}", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
          reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
  window->BindDefaultFramebuffer();
  return window;
}

Window::Window(const WindowOptions& options) : options_(options) {}

Window::~Window() {
  if (!impl_) return;
  if (impl_->framebuffer) {
    glDeleteFramebuffers(1, &impl_->framebuffer);
    glDeleteRenderbuffers(1, &impl_->colorBuffer);
    glDeleteRenderbuffers(1, &impl_->depthBuffer);
  }
  if (impl_->context) SDL_GL_DeleteContext(impl_->context);
  if (impl_->window) SDL_DestroyWindow(impl_->window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
}

WindowEvents Window::PollEvents(InputSystem* input) {
  WindowEvents events;
  if (input) input->SetScreenMetrics(Metrics());
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING:
        events.quitRequested = true;
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        events.paused = true;
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        events.resumed = true;
        break;
      case SDL_DROPFILE:
        if (event.drop.file) {
          events.droppedFiles.emplace_back(event.drop.file);
          SDL_free(event.drop.file);
        }
        continue;  // the path is the app's; no input event carries it
      case SDL_WINDOWEVENT:
        HandleWindowEvent(event.window, events);
        // Later input events of this poll were made in the new geometry.
        if (input && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) input->SetScreenMetrics(Metrics());
        break;
      case SDL_KEYDOWN:
        if (event.key.keysym.scancode == SDL_SCANCODE_F11 && event.key.repeat == 0) {
          SetFullscreen(!IsFullscreen());
          continue;  // the toggle is the window's; the game never sees F11
        }
        break;
      default:
        break;
    }
    if (input) input->HandleSdlEvent(event);
  }
  return events;
}

void Window::HandleWindowEvent(const SDL_WindowEvent& event, WindowEvents& events) {
  switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
      events.paused = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
      events.resumed = true;
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      events.resized = true;
      break;
    default:
      break;
  }
}

bool Window::SetFullscreen(bool fullscreen) {
  if (options_.headless) return false;
  if (SDL_SetWindowFullscreen(impl_->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    LogWarning("the window could not {0} fullscreen: {1}", fullscreen ? "enter" : "leave", SDL_GetError());
    return false;
  }
  return true;
}

bool Window::IsFullscreen() const {
  return !options_.headless && (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN) != 0;
}

ScreenMetrics Window::Metrics() const {
  if (options_.headless) {
    return ScreenMetrics::Make(impl_->width, impl_->height, impl_->width, impl_->height, options_.width,
                               options_.height);
  }
  int windowWidth = 0;
  int windowHeight = 0;
  SDL_GetWindowSize(impl_->window, &windowWidth, &windowHeight);
  int drawableWidth = 0;
  int drawableHeight = 0;
  SDL_GL_GetDrawableSize(impl_->window, &drawableWidth, &drawableHeight);
  return ScreenMetrics::Make(windowWidth, windowHeight, drawableWidth, drawableHeight, options_.width,
                             options_.height);
}

void Window::Present() {
  if (options_.headless) {
    // Nothing swaps an offscreen frame, and a software driver queues every frame's commands
    // until something ends them: memory then grows without bound and frames slow to a crawl.
    glFlush();
    return;
  }
  PaintBars();
  SDL_GL_SwapWindow(impl_->window);
}

void Window::PaintBars() const {
  const ScreenRect screen = Screen();
  const int width = DrawableWidth();
  const int height = DrawableHeight();
  if (screen == ScreenRect{0, 0, width, height}) return;
  // The renderer's clear covers the whole drawable in its own colour; the bars are
  // painted over it last, and GL's state is left as it was found.
  GLfloat clearColor[4];
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor);
  const GLboolean scissorWasOn = glIsEnabled(GL_SCISSOR_TEST);
  GLint scissorBox[4];
  glGetIntegerv(GL_SCISSOR_BOX, scissorBox);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glEnable(GL_SCISSOR_TEST);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  const auto clearBar = [](int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) return;
    glScissor(x, y, w, h);
    glClear(GL_COLOR_BUFFER_BIT);
  };
  clearBar(0, 0, screen.x, height);
  clearBar(screen.x + screen.width, 0, width - screen.x - screen.width, height);
  clearBar(screen.x, 0, screen.width, screen.y);
  clearBar(screen.x, screen.y + screen.height, screen.width, height - screen.y - screen.height);
  glClearColor(clearColor[0], clearColor[1], clearColor[2], clearColor[3]);
  glScissor(scissorBox[0], scissorBox[1], scissorBox[2], scissorBox[3]);
  if (!scissorWasOn) glDisable(GL_SCISSOR_TEST);
}

int Window::DrawableWidth() const {
  if (options_.headless) return impl_->width;
  int w = 0;
  int h = 0;
  SDL_GL_GetDrawableSize(impl_->window, &w, &h);
  return w;
}

int Window::DrawableHeight() const {
  if (options_.headless) return impl_->height;
  int w = 0;
  int h = 0;
  SDL_GL_GetDrawableSize(impl_->window, &w, &h);
  return h;
}

void Window::BindDefaultFramebuffer() const {
  glBindFramebuffer(GL_FRAMEBUFFER, impl_->framebuffer);
  const ScreenRect screen = Screen();
  glViewport(screen.x, screen.y, screen.width, screen.height);
}

PixelImage Window::ReadPixels() const {
  const ScreenRect screen = Screen();
  PixelImage image;
  image.width = screen.width;
  image.height = screen.height;
  image.pixels.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4);
  BindDefaultFramebuffer();
  // The read-back must see the finished frame, not one the driver is still drawing.
  glFinish();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(screen.x, screen.y, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
  // GL rows run bottom to top; images run top to bottom.
  const size_t stride = static_cast<size_t>(image.width) * 4;
  std::vector<uint8_t> row(stride);
  for (int y = 0; y < image.height / 2; ++y) {
    uint8_t* top = image.pixels.data() + static_cast<size_t>(y) * stride;
    uint8_t* bottom = image.pixels.data() + static_cast<size_t>(image.height - 1 - y) * stride;
    std::copy(top, top + stride, row.data());
    std::copy(bottom, bottom + stride, top);
    std::copy(row.data(), row.data() + stride, bottom);
  }
  return image;
}

}  // namespace pigmenta
