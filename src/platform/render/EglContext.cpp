/*
 * Opens EGL's surfaceless display and makes an OpenGL or OpenGL ES context current on it without a
 * surface, so drawing has to go to a framebuffer object. LoadDriver does only the display step
 * that Create also goes through. Create then binds the API, makes the context and makes it
 * current; a failure in one of these three steps undoes the earlier ones and returns an Error.
 */
#include "platform/render/EglContext.h"

#include <epoxy/egl.h>

#include "platform/render/RasterizerThreads.h"

namespace pv {

namespace {

Result<EGLDisplay> InitialisedDisplay() {
  if (!epoxy_has_egl()) return Error("no EGL library");
  auto getPlatformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  // Without the extension's entry point this ends in EGL_NO_DISPLAY too, so both cases share one
  // error.
  EGLDisplay dpy = getPlatformDisplay
                       ? getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr)
                       : EGL_NO_DISPLAY;
  if (dpy == EGL_NO_DISPLAY) return Error("no surfaceless EGL display");
  EGLint major = 0, minor = 0;
  if (!eglInitialize(dpy, &major, &minor)) return Error("EGL does not initialise");
  return dpy;
}

}  // namespace

bool EglContext::LoadDriver() {
  return InitialisedDisplay().ok();
}

Result<std::unique_ptr<EglContext>> EglContext::Create(bool es) {
  RasterizerThreads::Apply();
  auto initialised = InitialisedDisplay();
  if (!initialised) return Error(initialised.error());
  EGLDisplay dpy = *initialised;
  // eglCreateContext makes a context for the API bound to the thread, so this has to come first.
  if (!eglBindAPI(es ? EGL_OPENGL_ES_API : EGL_OPENGL_API)) {
    eglTerminate(dpy);
    return Error("EGL lacks the OpenGL API");
  }
  const EGLint glAttribs[] = {EGL_CONTEXT_MAJOR_VERSION,
                              3,
                              EGL_CONTEXT_MINOR_VERSION,
                              3,
                              EGL_CONTEXT_OPENGL_PROFILE_MASK,
                              EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                              EGL_NONE};
  const EGLint esAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
  EGLContext ctx = eglCreateContext(dpy, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, es ? esAttribs : glAttribs);
  if (ctx == EGL_NO_CONTEXT) {
    eglTerminate(dpy);
    return Error("EGL cannot create an OpenGL 3.3 context");
  }
  if (!eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx)) {
    eglDestroyContext(dpy, ctx);
    eglTerminate(dpy);
    return Error("EGL cannot make the context current");
  }
  // The object is made only after every step has succeeded, so its destructor has a real context
  // to destroy.
  std::unique_ptr<EglContext> out(new EglContext());
  out->display = dpy;
  out->context = ctx;
  out->es = es;
  return out;
}

void EglContext::MakeCurrent() {
  eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, static_cast<EGLContext>(context));
}

EglContext::~EglContext() {
  // EGL puts off destroying a context that is still current, so it is released first.
  eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroyContext(display, static_cast<EGLContext>(context));
  // The display stays initialised: Mesa shares it per process, and terminating it under a
  // second context made later in the same process would pull the rug from under that one.
}

}  // namespace pv
