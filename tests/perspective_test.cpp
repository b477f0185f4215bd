// A perspective client with an off-centre scene, in the six kinds of program
// that take the viewer (GLUT, GLFW and SDL2, each with the fixed-function
// pipeline and in a core profile), driven
// by real X input and measured in its own pixels: two marker balls, red at
// the scene's centre and green off it, found in glReadPixels of each frame and
// compared with a pinhole camera worked out here from the documented framing.
#include <gtest/gtest.h>
#define GL_GLEXT_PROTOTYPES
#define GLFW_INCLUDE_NONE
#include <GL/freeglut.h>
#include <GL/gl.h>
#include <GL/glext.h>
#include <GLFW/glfw3.h>
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/keysym.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <thread>
#include <vector>
#include "glut_viewer_glfw.h"
#include "glut_viewer_sdl.h"
#include "support/x_input.h"
#include "view_state.h"

namespace {

const int S = 1; // x_input's modifier bits: Shift, Ctrl, Alt
const int C = 2;
const int A = 4;
const int WINDOW_X = 60;
const int WINDOW_Y = 60;
const int WIDTH = 400;
const int HEIGHT = 300;
int width = WIDTH; // the window's size now
int height = HEIGHT;
const double PI = 3.14159265358979323846;

// The scene: centre, radius, field of view; the green ball's offset from the centre.
const double CENTRE[3] = {4, -3, 2};
const double RADIUS = 5;
const double FOVY = 40;
const double GREEN[3] = {3, 0, 3};
const double BALL = 0.4;

enum Kind { GLUT_FIXED, GLUT_CORE, GLFW_CORE, GLFW_FIXED, SDL_FIXED, SDL_CORE };
const char *const KIND_NAMES[] = {"GlutFixedFunction", "GlutCore",         "GlfwCore",
                                  "GlfwFixedFunction", "SdlFixedFunction", "SdlCore"};

struct ProgramEvents {
    int keys, characters, special, reshapes;
    int keyUps, quits; // SDL's
    char lastText;     // SDL's last SDL_TEXTINPUT
};
ProgramEvents program;
GLFWwindow *glfwWindow = nullptr;
SDL_Window *sdlWindow = nullptr;
SDL_GLContext sdlContext = nullptr;
Kind kind;
// The program registers a reshape of its own with glutReshapeFunc after the
// viewer's, and it never calls viewReshape.
bool ownReshapeOnly = false;

bool coreProfile() {
    return kind == GLUT_CORE || kind == GLFW_CORE || kind == SDL_CORE;
}
GLuint shaderProgram = 0;
GLint mvpLocation[2];
GLint colourLocation;
std::vector<float> ball; // triangles, x y z per corner, unit radius

void makeBall() {
    ball.clear();
    const int slices = 24;
    const int stacks = 12;
    for (int i = 0; i < stacks; ++i) {
        for (int j = 0; j < slices; ++j) {
            double corner[4][3];
            for (int k = 0; k < 4; ++k) {
                const double theta = PI * (i + (k / 2)) / stacks;
                const double phi = 2 * PI * (j + (k % 2)) / slices;
                corner[k][0] = std::sin(theta) * std::cos(phi);
                corner[k][1] = std::cos(theta);
                corner[k][2] = std::sin(theta) * std::sin(phi);
            }
            for (int k : {0, 1, 2, 1, 3, 2}) {
                for (int a = 0; a < 3; ++a) {
                    ball.push_back(static_cast<float>(corner[k][a]));
                }
            }
        }
    }
}

// The balls' model positions: red at the centre, green off it.
void ballPosition(int which, float out[3]) {
    for (int a = 0; a < 3; ++a) {
        out[a] = static_cast<float>(CENTRE[a] + (which == 1 ? GREEN[a] : 0.0));
    }
}

void makeShaders() {
    const char *vertex =
        "#version 330 core\n"
        "layout(location = 0) in vec3 position;\n"
        "uniform mat4 modelView, projection;\n"
        "void main() { gl_Position = projection * modelView * vec4(position, 1.0); }\n";
    const char *fragment = "#version 330 core\n"
                           "uniform vec3 colour;\n"
                           "out vec4 result;\n"
                           "void main() { result = vec4(colour, 1.0); }\n";
    shaderProgram = glCreateProgram();
    for (int i = 0; i < 2; ++i) {
        const GLuint shader = glCreateShader(i == 0 ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER);
        glShaderSource(shader, 1, i == 0 ? &vertex : &fragment, nullptr);
        glCompileShader(shader);
        glAttachShader(shaderProgram, shader);
    }
    glLinkProgram(shaderProgram);
    glUseProgram(shaderProgram);
    mvpLocation[0] = glGetUniformLocation(shaderProgram, "modelView");
    mvpLocation[1] = glGetUniformLocation(shaderProgram, "projection");
    colourLocation = glGetUniformLocation(shaderProgram, "colour");
    GLuint array = 0;
    GLuint buffer = 0;
    glGenVertexArrays(1, &array);
    glBindVertexArray(array);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ball.size() * sizeof(float)), ball.data(),
                 GL_STATIC_DRAW);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    glEnableVertexAttribArray(0);
}

// Each kind draws the two balls its own way: the viewer's calls for a GLUT
// fixed-function program, the two matrices for the others.
void drawBalls() {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    float modelView[16];
    float projection[16];
    viewModelViewMatrix(modelView);
    viewProjectionMatrix(projection);
    for (int which = 0; which < 2; ++which) {
        float at[3];
        ballPosition(which, at);
        const float colour[3] = {which == 0 ? 1.0f : 0.0f, which == 1 ? 1.0f : 0.0f, 0.0f};
        if (coreProfile()) {
            float m[16];
            for (int i = 0; i < 16; ++i) {
                m[i] = modelView[i];
            }
            // the ball's own transform on the right: translate, then scale
            for (int row = 0; row < 4; ++row) {
                m[12 + row] = modelView[row] * at[0] + modelView[4 + row] * at[1] +
                              modelView[8 + row] * at[2] + modelView[12 + row];
                for (int col = 0; col < 3; ++col) {
                    m[col * 4 + row] = static_cast<float>(modelView[col * 4 + row] * BALL);
                }
            }
            glUniformMatrix4fv(mvpLocation[0], 1, GL_FALSE, m);
            glUniformMatrix4fv(mvpLocation[1], 1, GL_FALSE, projection);
            glUniform3fv(colourLocation, 1, colour);
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(ball.size() / 3));
            continue;
        }
        glMatrixMode(GL_MODELVIEW);
        if (kind == GLFW_FIXED || kind == SDL_FIXED) {
            glMatrixMode(GL_PROJECTION);
            glLoadMatrixf(projection);
            glMatrixMode(GL_MODELVIEW);
            glLoadMatrixf(modelView);
            glPushMatrix();
        } else {
            glPushMatrix();
            viewApplyTransform();
            viewApplyKeyRotation();
        }
        glTranslatef(at[0], at[1], at[2]);
        glScalef(static_cast<float>(BALL), static_cast<float>(BALL), static_cast<float>(BALL));
        glColor3fv(colour);
        glBegin(GL_TRIANGLES);
        for (size_t i = 0; i < ball.size(); i += 3) {
            glVertex3fv(&ball[i]);
        }
        glEnd();
        glPopMatrix();
    }
}

// --- GLUT's program
void glutDisplay() {
    drawBalls();
    glutSwapBuffers();
}
// The program's own functions, registered through the viewer's drop-in
// calls: they get what the viewer declines. 'o' switches the projection.
void toggleProjection() {
    viewSetPerspective(viewState.fovy > 0.0f ? 0.0f : static_cast<float>(FOVY));
}
void glutKeyboard(unsigned char key, int, int) {
    ++program.keys;
    if (key == 'o') {
        toggleProjection();
        glutPostRedisplay();
    }
}
void glutSpecial(int, int, int) {
    ++program.special;
}
void glutProgramReshape(int, int) {
    ++program.reshapes;
}
// A reshape of the program's that the viewer never hears of: its own
// viewport and a projection the viewer must replace.
void glutOwnReshape(int width, int height) {
    ++program.reshapes;
    glViewport(0, 0, width, height);
    if (kind == GLUT_FIXED) {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-1, 1, -1, 1, -1, 1);
        glMatrixMode(GL_MODELVIEW);
    }
}

// --- GLFW's program
void glfwProgramKey(GLFWwindow *, int key, int, int action, int) {
    if (key < GLFW_KEY_LEFT_SHIFT || key > GLFW_KEY_RIGHT_SUPER) {
        ++program.keys; // the modifiers held for a case are not counted
    }
    if (key == GLFW_KEY_O && action == GLFW_PRESS) {
        toggleProjection();
    }
}
void glfwProgramFramebufferSize(GLFWwindow *, int, int) {
    ++program.reshapes;
}
void glfwProgramCharacter(GLFWwindow *, unsigned) {
    ++program.characters;
}

// --- SDL's program: every event offered to the viewer first, the rest counted.
bool isModifierKey(SDL_Keycode key) {
    return key == SDLK_LSHIFT || key == SDLK_RSHIFT || key == SDLK_LCTRL || key == SDLK_RCTRL ||
           key == SDLK_LALT || key == SDLK_RALT;
}
void sdlProgramEvent(const SDL_Event &event) {
    if (event.type == SDL_KEYDOWN && !isModifierKey(event.key.keysym.sym)) {
        ++program.keys;
        if (event.key.keysym.sym == SDLK_o) {
            toggleProjection();
        }
    } else if (event.type == SDL_KEYUP && !isModifierKey(event.key.keysym.sym)) {
        ++program.keyUps;
    } else if (event.type == SDL_TEXTINPUT) {
        ++program.characters;
        program.lastText = event.text.text[0];
    } else if (event.type == SDL_QUIT) {
        ++program.quits;
    } else if (event.type == SDL_WINDOWEVENT &&
               event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        ++program.reshapes;
    }
}

void pumpOnce() {
    flushInput();
    if (sdlWindow != nullptr) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (!viewSdlHandleEvent(&event)) {
                sdlProgramEvent(event);
            }
        }
    } else if (glfwWindow != nullptr) {
        glfwPollEvents();
    } else {
        glutMainLoopEvent();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}
bool pumpUntil(const std::function<bool()> &done, int timeoutMs = 3000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        pumpOnce();
    }
    return true;
}
void pumpPending() {
    for (int i = 0; i < 30; ++i) {
        pumpOnce();
    }
}

// Where each ball's pixels are, in window coordinates (y down, a pixel's
// middle at +0.5), and the frame's bytes.
struct Picture {
    double x[2], y[2];
    int count[2];
    std::vector<unsigned char> pixels;
};

Picture takePicture() {
    drawBalls();
    glFinish();
    Picture p{};
    p.pixels.resize(static_cast<size_t>(width * height * 3));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, p.pixels.data());
    double sx[2] = {0, 0};
    double sy[2] = {0, 0};
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            const unsigned char *px = &p.pixels[static_cast<size_t>((row * width + col) * 3)];
            const int which = px[0] > 128 && px[1] < 64 ? 0 : (px[1] > 128 && px[0] < 64 ? 1 : -1);
            if (which >= 0) {
                ++p.count[which];
                sx[which] += col + 0.5;
                sy[which] += (height - 1 - row) + 0.5;
            }
        }
    }
    for (int w = 0; w < 2; ++w) {
        p.x[w] = p.count[w] > 0 ? sx[w] / p.count[w] : -1;
        p.y[w] = p.count[w] > 0 ? sy[w] / p.count[w] : -1;
    }
    if (sdlWindow != nullptr) {
        SDL_GL_SwapWindow(sdlWindow);
    } else if (glfwWindow != nullptr) {
        glfwSwapBuffers(glfwWindow);
    } else {
        glutSwapBuffers();
    }
    return p;
}

// The camera as documented: the eye D from the centre, the base volume's
// height (the sphere's 1.1 radii each way) filling fovy at the centre's
// depth, a 400 x 300 window; the picture at that depth zoomed about the
// centre's image and moved by the pan in pixels.
struct Expected {
    double turnY; // degrees, about the vertical axis through the centre
    double zoom;
    double panX, panY; // pixels, y down
    bool orthographic;
};
void expectedPosition(const Expected &e, int which, double &x, double &y) {
    const double half = 1.1 * RADIUS;
    const double d = half / std::tan(FOVY / 2 * PI / 180);
    const double pixelsPerUnit = HEIGHT / (2 * half);
    const double r = e.turnY * PI / 180;
    const double q[3] = {which == 1 ? GREEN[0] * std::cos(r) + GREEN[2] * std::sin(r) : 0.0,
                         which == 1 ? GREEN[1] : 0.0,
                         which == 1 ? -GREEN[0] * std::sin(r) + GREEN[2] * std::cos(r) : 0.0};
    const double depth = e.orthographic ? 1.0 : d / (d - q[2]);
    x = WIDTH / 2.0 + e.panX + e.zoom * pixelsPerUnit * q[0] * depth;
    y = HEIGHT / 2.0 + e.panY - e.zoom * pixelsPerUnit * q[1] * depth;
}

double distance(double ax, double ay, double bx, double by) {
    return std::hypot(ax - bx, ay - by);
}

class PerspectiveClientTest : public ::testing::TestWithParam<Kind> {
  protected:
    void SetUp() override {
        releaseEverything();
        setCapsLock(false);
        setNumLock(false);
        kind = GetParam();
        program = {};
        width = WIDTH;
        height = HEIGHT;
        makeBall();
        viewSetScene(static_cast<float>(CENTRE[0]), static_cast<float>(CENTRE[1]),
                     static_cast<float>(CENTRE[2]), static_cast<float>(RADIUS));
        viewSetPerspective(static_cast<float>(FOVY));
        viewSetControls(VIEW_LETTER_KEYS | VIEW_ARROW_KEYS | VIEW_ESCAPE | VIEW_DRAGS |
                        VIEW_WHEEL_ZOOM);
        if (kind == GLUT_FIXED || kind == GLUT_CORE) {
            ASSERT_EQ(glutGet(GLUT_INIT_STATE), 0) << "each case needs a process of its own";
            int argc = 1;
            char name[] = "perspective_tests";
            char *argv[] = {name, nullptr};
            glutInit(&argc, argv);
            if (kind == GLUT_CORE) {
                glutInitContextVersion(3, 3);
                glutInitContextProfile(GLUT_CORE_PROFILE);
            }
            glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
            glutInitWindowSize(WIDTH, HEIGHT);
            glutInitWindowPosition(WINDOW_X, WINDOW_Y);
            glutCreateWindow("perspective client");
            if (kind == GLUT_CORE) {
                makeShaders();
            }
            glutDisplayFunc(glutDisplay);
            viewReshapeFunc(glutProgramReshape);
            viewKeyboardFunc(glutKeyboard);
            viewInstallCallbacks(); // the mouse and motion: none of the program's
            viewSpecialFunc(glutSpecial);
            if (ownReshapeOnly) {
                glutReshapeFunc(glutOwnReshape);
            }
            ASSERT_TRUE(pumpUntil([] { return program.reshapes > 0; })) << "no reshape";
        } else if (kind == SDL_FIXED || kind == SDL_CORE) {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
            ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
            if (kind == SDL_CORE) {
                SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
                SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
                SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
            }
            SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
            sdlWindow = SDL_CreateWindow("perspective client", WINDOW_X, WINDOW_Y, WIDTH, HEIGHT,
                                         SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI |
                                             SDL_WINDOW_RESIZABLE);
            ASSERT_NE(sdlWindow, nullptr) << SDL_GetError();
            sdlContext = SDL_GL_CreateContext(sdlWindow);
            ASSERT_NE(sdlContext, nullptr) << SDL_GetError();
            if (kind == SDL_CORE) {
                makeShaders();
            }
            viewSdlInstall(sdlWindow);
            movePointerToWindow(WIDTH / 2, HEIGHT / 2);
            ASSERT_TRUE(pumpUntil([] {
                return (SDL_GetWindowFlags(sdlWindow) & SDL_WINDOW_INPUT_FOCUS) != 0;
            })) << "the window never had the focus";
        } else {
            ASSERT_TRUE(glfwInit());
            if (kind == GLFW_CORE) {
                glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
                glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
                glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
            }
            glfwWindowHint(GLFW_VISIBLE, GLFW_FALSE);
            glfwWindow = glfwCreateWindow(WIDTH, HEIGHT, "perspective client", nullptr, nullptr);
            ASSERT_NE(glfwWindow, nullptr);
            glfwSetWindowPos(glfwWindow, WINDOW_X, WINDOW_Y);
            glfwShowWindow(glfwWindow);
            glfwMakeContextCurrent(glfwWindow);
            if (kind == GLFW_CORE) {
                makeShaders();
            }
            glfwSetKeyCallback(glfwWindow, glfwProgramKey);
            glfwSetCharCallback(glfwWindow, glfwProgramCharacter);
            glfwSetFramebufferSizeCallback(glfwWindow, glfwProgramFramebufferSize);
            viewGlfwInstall(glfwWindow);
            ASSERT_TRUE(pumpUntil([] {
                return glfwGetWindowAttrib(glfwWindow, GLFW_FOCUSED) != 0;
            })) << "the window never had the focus";
        }
        movePointerToWindow(WIDTH / 2, HEIGHT / 2);
        pumpPending();
    }
    void TearDown() override {
        ownReshapeOnly = false;
        releaseEverything();
        pumpPending();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        if (sdlWindow != nullptr) {
            SDL_GL_DeleteContext(sdlContext);
            SDL_DestroyWindow(sdlWindow);
            sdlWindow = nullptr;
            SDL_Quit();
            // SDL leaves a bare X server's keyboard focus at None when its window
            // goes: give it back to the pointer, for the programs that follow.
            XSetInputFocus(inputDisplay(), PointerRoot, RevertToPointerRoot, CurrentTime);
            flushInput();
        }
        if (glfwWindow != nullptr) {
            glfwDestroyWindow(glfwWindow);
            glfwWindow = nullptr;
            glfwTerminate();
        }
    }

    static void movePointerToWindow(int x, int y) { movePointerTo(WINDOW_X + x, WINDOW_Y + y); }

    // A left drag of (dx, dy) from the window's point (x, y), modifiers held.
    static void drag(int modifiers, int x, int y, int dx, int dy) {
        movePointerToWindow(x, y);
        pumpPending();
        pressModifiers(modifiers);
        pumpPending();
        pressButton(1);
        pumpPending();
        movePointerBy(dx, dy);
        pumpPending();
        releaseButton(1);
        releaseModifiers(modifiers);
        pumpPending();
    }

    // Turns, zooms, pans and a wheel notch, each measured in the picture; home
    // gives the first picture back.
    static void expectTurnsZoomsPansAboutTheScene();

    // Both balls where the camera puts them, within a third of a pixel.
    static void expectBallsAt(const Expected &e, const Picture &p, const char *what,
                              double *largestError = nullptr) {
        for (int which = 0; which < 2; ++which) {
            double x = 0;
            double y = 0;
            expectedPosition(e, which, x, y);
            const double error = distance(p.x[which], p.y[which], x, y);
            EXPECT_GT(p.count[which], 20)
                << what << ": the " << (which ? "green" : "red") << " ball is not in the picture";
            EXPECT_LE(error, 0.34)
                << what << ": the " << (which ? "green" : "red") << " ball at (" << p.x[which]
                << ", " << p.y[which] << "), expected (" << x << ", " << y << ")";
            if (largestError != nullptr) {
                *largestError = std::fmax(*largestError, error);
            }
        }
    }
};

void PerspectiveClientTest::expectTurnsZoomsPansAboutTheScene() {
    const Picture first = takePicture();
    // The scene's centre in the window's middle, the green ball off it as the camera has it.
    expectBallsAt({0, 1, 0, 0, false}, first, "first frame");

    // Shift-drag 90 px right: a quarter turn about the vertical through the centre.
    drag(S, 150, 150, 90, 0);
    EXPECT_EQ(viewState.rotY, 90.0f);
    const Picture turned = takePicture();
    expectBallsAt({90, 1, 0, 0, false}, turned, "Shift-drag 90 px");

    // Ctrl-drag 25 px down: the picture 1.02^5 larger about the centre.
    drag(C, 150, 100, 0, 25);
    const double zoom = std::pow(1.02, 5);
    const Picture zoomed = takePicture();
    expectBallsAt({90, zoom, 0, 0, false}, zoomed, "Ctrl-drag 25 px");
    const double measuredZoom = distance(zoomed.x[1], zoomed.y[1], zoomed.x[0], zoomed.y[0]) /
                                distance(turned.x[1], turned.y[1], turned.x[0], turned.y[0]);
    EXPECT_NEAR(measuredZoom, zoom, 0.005);

    // Alt-drag 37 right, 23 up: the centre goes with the pointer, to the pixel.
    drag(A, 100, 200, 37, -23);
    const Picture panned = takePicture();
    double panError = 0;
    expectBallsAt({90, zoom, 37, -23, false}, panned, "Alt-drag", &panError);
    const double centreMove =
        distance(panned.x[0] - zoomed.x[0], panned.y[0] - zoomed.y[0], 37, -23);
    EXPECT_LE(centreMove, 0.05) << "the centre's image moved by (" << panned.x[0] - zoomed.x[0]
                                << ", " << panned.y[0] - zoomed.y[0] << ")";

    // A wheel notch up with the pointer on the green ball: it stays there,
    // and the rest grows about it by the notch's step.
    const int px = static_cast<int>(std::floor(panned.x[1]));
    const int py = static_cast<int>(std::floor(panned.y[1]));
    movePointerToWindow(px, py);
    pumpPending();
    pressButton(4);
    releaseButton(4);
    ASSERT_TRUE(pumpUntil([&] { return viewState.zoom > static_cast<float>(zoom) * 1.05f; }))
        << "the wheel did not zoom";
    pumpPending();
    const Picture wheeled = takePicture();
    const double step = VIEW_WHEEL_STEP;
    const double pointerX = px + 0.5;
    const double pointerY = py + 0.5;
    for (int which = 0; which < 2; ++which) {
        const double x = pointerX + step * (panned.x[which] - pointerX);
        const double y = pointerY + step * (panned.y[which] - pointerY);
        EXPECT_LE(distance(wheeled.x[which], wheeled.y[which], x, y), 0.34)
            << "wheel: ball " << which << " at (" << wheeled.x[which] << ", " << wheeled.y[which]
            << "), expected (" << x << ", " << y << ")";
    }
    EXPECT_LE(distance(wheeled.x[1], wheeled.y[1], pointerX, pointerY), 1.0)
        << "the point under the pointer left it";

    // Home: the first picture, to the byte.
    viewResetView();
    const Picture home = takePicture();
    EXPECT_TRUE(home.pixels == first.pixels) << "viewResetView did not give the first picture back";

    std::printf("figures: %s: pan error %.3f px (centre's move off the drag %.3f px), zoom "
                "factor %.4f for 1.02^5 = %.4f, wheel: green ball %.3f px from the pointer\n",
                KIND_NAMES[kind], panError, centreMove, measuredZoom, zoom,
                distance(wheeled.x[1], wheeled.y[1], pointerX, pointerY));
}

TEST_P(PerspectiveClientTest, TurnsZoomsPansAboutTheSceneAndGivesBackTheRest) {
    expectTurnsZoomsPansAboutTheScene();
}

// The program's own key switches to the orthographic projection and back:
// the next frame has it, with no reshape, and an Alt-drag follows the pointer
// to the pixel in both.
TEST_P(PerspectiveClientTest, ProjectionSwitchesAtTheNextFrameWithNoReshape) {
    const int reshapes = program.reshapes;
    Expected e{0, 1, 0, 0, false};
    int panX = 0;
    int panY = 0;
    for (int round = 0; round < 4; ++round) {
        const bool orthographic = round % 2 == 0;
        const char *what = orthographic ? "orthographic" : "perspective";
        movePointerToWindow(WIDTH / 2, HEIGHT / 2);
        tapKey(XK_o);
        ASSERT_TRUE(pumpUntil([&] { return (viewState.fovy == 0.0f) == orthographic; }))
            << "'o' did not reach the program";
        e.orthographic = orthographic;
        const Picture switched = takePicture();
        float projection[16];
        if (kind == GLUT_FIXED) {
            glGetFloatv(GL_PROJECTION_MATRIX, projection); // what the frame just drew with
        } else {
            viewProjectionMatrix(projection);
        }
        EXPECT_EQ(projection[11], orthographic ? 0.0f : -1.0f)
            << what << ": the next frame's projection is not " << what;
        expectBallsAt(e, switched, what);
        // Alt-drag: the centre goes with the pointer, to the pixel.
        const int dx = round % 2 == 0 ? 31 : -17;
        const int dy = round < 2 ? -19 : 13;
        drag(A, 150, 150, dx, dy);
        panX += dx;
        panY += dy;
        e.panX = panX;
        e.panY = panY;
        const Picture panned = takePicture();
        double panError = 0;
        expectBallsAt(e, panned, what, &panError);
        const double centreMove =
            distance(panned.x[0] - switched.x[0], panned.y[0] - switched.y[0], dx, dy);
        EXPECT_LE(centreMove, 0.05)
            << what << ": the centre's image moved by (" << panned.x[0] - switched.x[0] << ", "
            << panned.y[0] - switched.y[0] << ") for (" << dx << ", " << dy << ")";
        std::printf("figures: %s, switched to %s with no reshape: pan error %.3f px\n",
                    KIND_NAMES[kind], what, panError);
    }
    EXPECT_EQ(program.reshapes, reshapes) << "the switches took a reshape";
}

// A GLUT program whose own reshape replaced the viewer's and never calls
// viewReshape: the viewer frames the window itself, and every control is as exact.
class OwnReshapeTest : public PerspectiveClientTest {
  protected:
    void SetUp() override {
        ownReshapeOnly = true;
        PerspectiveClientTest::SetUp();
    }
};

TEST_P(OwnReshapeTest, PansAndZoomsExactlyWithNoReshapeReachingTheViewer) {
    expectTurnsZoomsPansAboutTheScene();
    EXPECT_EQ(viewState.reshaped, 0) << "a reshape reached the viewer";
    EXPECT_GT(program.reshapes, 0);
}

// The arrows left to the program: they reach its callback and turn nothing.
// Under GLFW a letter the viewer takes reaches neither of the program's key
// callbacks.
TEST_P(PerspectiveClientTest, KeysLeftToTheProgramAreItsAndTakenOnesAreNot) {
    viewSetControls(VIEW_LETTER_KEYS | VIEW_ESCAPE | VIEW_DRAGS | VIEW_WHEEL_ZOOM);
    movePointerToWindow(WIDTH / 2, HEIGHT / 2);
    tapKey(XK_Left);
    tapKey(XK_Page_Up, A);
    const bool glut = kind == GLUT_FIXED || kind == GLUT_CORE;
    const bool sdl = kind == SDL_FIXED || kind == SDL_CORE;
    EXPECT_TRUE(pumpUntil([&] {
        return (glut ? program.special : program.keys + program.keyUps) >= (glut ? 2 : 4);
    })) << "the program's callback did not get the arrows: "
        << program.special << " special, " << program.keys << " keys";
    EXPECT_EQ(viewState.keyRotY, 0.0f);
    EXPECT_EQ(viewState.keyRotZ, 0.0f);

    const ProgramEvents before = program;
    tapKey(XK_z);
    EXPECT_TRUE(pumpUntil([] { return viewState.keyRotZ == 2.0f; })) << "z did not turn";
    tapKey(XK_z, S);
    EXPECT_TRUE(pumpUntil([] { return viewState.keyRotZ == 0.0f; })) << "Z did not turn back";
    pumpPending();
    EXPECT_EQ(program.keys, before.keys) << "the program's key callback heard of z";
    EXPECT_EQ(program.characters, before.characters)
        << "the program's character callback heard of z";
    EXPECT_EQ(program.keyUps, before.keyUps) << "the program heard z's release";
    if (sdl) {
        // A key the viewer declines is the program's whole: SDL_KEYDOWN,
        // SDL_TEXTINPUT and SDL_KEYUP.
        tapKey(XK_b);
        EXPECT_TRUE(pumpUntil([&] {
            return program.keys == before.keys + 1 && program.keyUps == before.keyUps + 1 &&
                   program.characters == before.characters + 1;
        })) << "b did not reach the program as key, release and text: "
            << program.keys - before.keys << " keys, " << program.keyUps - before.keyUps
            << " releases, " << program.characters - before.characters << " texts";
        EXPECT_EQ(program.lastText, 'b');
    }
    // With the letters left to it, z is the program's.
    viewSetControls(VIEW_ESCAPE);
    tapKey(XK_z);
    EXPECT_TRUE(pumpUntil([&] { return program.keys > before.keys; }))
        << "z, left to the program, did not reach it";
    EXPECT_EQ(viewState.keyRotZ, 0.0f);
    if (sdl) {
        EXPECT_TRUE(pumpUntil([&] { return program.lastText == 'z'; }))
            << "z's text, left to the program, did not reach it";
    }
}

// SDL's own ways: a resize the viewer reshapes for and hands on, Escape
// ending the program's loop through SDL_QUIT, Caps Lock not taken for Shift.
class SdlClientTest : public PerspectiveClientTest {};

Window sdlXWindow() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    return SDL_GetWindowWMInfo(sdlWindow, &info) ? info.info.x11.window : 0;
}

TEST_P(SdlClientTest, ResizeKeepsTheCentreInTheMiddleAndTheProportions) {
    const Picture first = takePicture();
    // Wider: the height still holds the scene, so the picture keeps its size.
    // Taller: the width holds it, so it grows by 400 / 300. Centred both times.
    const struct {
        int w, h;
        double scale;
    } sizes[] = {{600, 300, 1.0}, {400, 600, 4.0 / 3.0}};
    for (const auto &size : sizes) {
        XResizeWindow(inputDisplay(), sdlXWindow(), static_cast<unsigned>(size.w),
                      static_cast<unsigned>(size.h));
        XFlush(inputDisplay());
        ASSERT_TRUE(pumpUntil([&] {
            int w = 0;
            int h = 0;
            SDL_GL_GetDrawableSize(sdlWindow, &w, &h);
            return w == size.w && h == size.h && viewState.frame.right != 0 &&
                   std::fabs((viewState.frame.right - viewState.frame.left) /
                                 (viewState.frame.top - viewState.frame.bottom) -
                             static_cast<double>(size.w) / size.h) < 1e-6;
        })) << "no reshape to "
            << size.w << " x " << size.h;
        width = size.w;
        height = size.h;
        const Picture p = takePicture();
        EXPECT_LE(distance(p.x[0], p.y[0], size.w / 2.0, size.h / 2.0), 0.34)
            << size.w << " x " << size.h << ": the centre at (" << p.x[0] << ", " << p.y[0] << ")";
        // The green ball off the centre as before, scaled; the red one's area by
        // the square of it (as much up and down as across).
        const double offsetError =
            distance(p.x[1] - p.x[0], p.y[1] - p.y[0], size.scale * (first.x[1] - first.x[0]),
                     size.scale * (first.y[1] - first.y[0]));
        EXPECT_LE(offsetError, 0.5) << size.w << " x " << size.h << ": the green ball at ("
                                    << p.x[1] << ", " << p.y[1] << ")";
        const double area = static_cast<double>(p.count[0]) / first.count[0];
        EXPECT_NEAR(area, size.scale * size.scale, 0.05 * size.scale * size.scale)
            << size.w << " x " << size.h << ": the red ball's area";
        std::printf("figures: %s: resized to %d x %d, centre %.3f px off the middle, green ball "
                    "%.3f px off its place, red ball's area x %.4f (expected %.4f)\n",
                    KIND_NAMES[kind], size.w, size.h,
                    distance(p.x[0], p.y[0], size.w / 2.0, size.h / 2.0), offsetError, area,
                    size.scale * size.scale);
    }
}

TEST_P(SdlClientTest, EscapeEndsTheProgramsLoopAndCapsLockIsNotShift) {
    // Caps Lock on, a left drag: no Shift turn (a plain drag is the program's).
    setCapsLock(true);
    drag(0, 200, 150, 40, 0);
    EXPECT_EQ(viewState.rotY, 0.0f) << "Caps Lock was taken for Shift";
    // z with Caps Lock types Z: the turn back, not Shift's mode.
    tapKey(XK_z);
    EXPECT_TRUE(pumpUntil([] { return viewState.keyRotZ == -2.0f; }))
        << "Caps Lock + z did not turn back";
    EXPECT_EQ(viewState.mode, MODE_NONE);
    setCapsLock(false);
    pumpPending();

    const ProgramEvents before = program;
    tapKey(XK_Escape);
    EXPECT_TRUE(pumpUntil([] { return program.quits == 1; })) << "Escape pushed no SDL_QUIT";
    pumpPending();
    EXPECT_EQ(program.quits, 1);
    EXPECT_EQ(program.keys, before.keys) << "the program heard Escape";
    EXPECT_EQ(program.keyUps, before.keyUps) << "the program heard Escape's release";
}

INSTANTIATE_TEST_SUITE_P(Kinds, SdlClientTest, ::testing::Values(SDL_FIXED, SDL_CORE),
                         [](const ::testing::TestParamInfo<Kind> &info) {
                             return std::string(KIND_NAMES[info.param]);
                         });

INSTANTIATE_TEST_SUITE_P(Kinds, PerspectiveClientTest,
                         ::testing::Values(GLUT_FIXED, GLUT_CORE, GLFW_CORE, GLFW_FIXED, SDL_FIXED,
                                           SDL_CORE),
                         [](const ::testing::TestParamInfo<Kind> &info) {
                             return std::string(KIND_NAMES[info.param]);
                         });
INSTANTIATE_TEST_SUITE_P(GlutKinds, OwnReshapeTest, ::testing::Values(GLUT_FIXED, GLUT_CORE),
                         [](const ::testing::TestParamInfo<Kind> &info) {
                             return std::string(KIND_NAMES[info.param]);
                         });

} // namespace
