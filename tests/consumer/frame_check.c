/* Linked into the test builds of the shader clients with the linker's
   --wrap=glutSwapBuffers (or, with -DFRAME_CHECK_GLFW, --wrap=glfwSwapBuffers;
   with -DFRAME_CHECK_SDL, --wrap=SDL_GL_SwapWindow):
   every frame is checked for an OpenGL error before it is shown, and the first
   one ends the program with status 3 and the error's name. At exit the count
   of frames checked is printed, so a test can see that the check ran. */
#include <GL/gl.h>
#include <stdio.h>
#include <stdlib.h>

static long framesChecked;

static const char *errorName(GLenum error) {
    switch (error) {
    case GL_INVALID_ENUM:
        return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE:
        return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION:
        return "GL_INVALID_OPERATION";
    case GL_STACK_OVERFLOW:
        return "GL_STACK_OVERFLOW";
    case GL_STACK_UNDERFLOW:
        return "GL_STACK_UNDERFLOW";
    case GL_OUT_OF_MEMORY:
        return "GL_OUT_OF_MEMORY";
    case 0x0506:
        return "GL_INVALID_FRAMEBUFFER_OPERATION";
    default:
        return "an unknown error";
    }
}

static void reportFrames(void) {
    fprintf(stderr, "frame check: %ld frames without an OpenGL error\n", framesChecked);
}

static void checkFrame(void) {
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        fprintf(stderr, "frame check: %s in frame %ld\n", errorName(error), framesChecked + 1);
        _Exit(3);
    }
    if (framesChecked++ == 0) {
        atexit(reportFrames);
    }
}

#if defined(FRAME_CHECK_SDL)
struct SDL_Window;
void __real_SDL_GL_SwapWindow(struct SDL_Window *window);
void __wrap_SDL_GL_SwapWindow(struct SDL_Window *window) {
    checkFrame();
    __real_SDL_GL_SwapWindow(window);
}
#elif defined(FRAME_CHECK_GLFW)
struct GLFWwindow;
void __real_glfwSwapBuffers(struct GLFWwindow *window);
void __wrap_glfwSwapBuffers(struct GLFWwindow *window) {
    checkFrame();
    __real_glfwSwapBuffers(window);
}
#else
void __real_glutSwapBuffers(void);
void __wrap_glutSwapBuffers(void) {
    checkFrame();
    __real_glutSwapBuffers();
}
#endif
