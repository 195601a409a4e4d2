#include "engine/window/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/core/Log.h"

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
  if (options.headless) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
  // Touches arrive as touches; the mouse stays the mouse (no synthetic duplicates).
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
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

WindowEvents Window::PollEvents() {
  WindowEvents events;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        events.quitRequested = true;
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        events.paused = true;
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        events.resumed = true;
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) events.paused = true;
        if (event.window.event == SDL_WINDOWEVENT_RESTORED) events.resumed = true;
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) events.resized = true;
        break;
      default:
        break;
    }
  }
  return events;
}

void Window::Present() {
  if (!options_.headless) SDL_GL_SwapWindow(impl_->window);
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
  glViewport(0, 0, DrawableWidth(), DrawableHeight());
}

Image Window::ReadPixels() const {
  Image image;
  image.width = DrawableWidth();
  image.height = DrawableHeight();
  image.pixels.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4);
  BindDefaultFramebuffer();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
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
