// The reference for the window's figures: a bare SDL2 and OpenGL program that draws one textured
// 800 x 600 quad a frame straight into the window and swaps, paced like the game (frames 14 ms
// apart through the same clock). It prints the processor time it took, all threads together, in
// percent of one core: "cpu_percent N".
//   one_quad_reference SECONDS
#include <SDL.h>
#include <SDL_opengl.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/sdl/SteadyClock.h"

namespace {

constexpr int Width = 800;
constexpr int Height = 600;
constexpr uint32_t FrameMs = 14;

double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A picture with something in every texel, so nothing about it is cheaper than a real one.
GLuint MakeTexture()
{
    std::vector<uint8_t> texels(static_cast<size_t>(Width) * Height * 4);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            uint8_t* texel = &texels[(static_cast<size_t>(y) * Width + x) * 4];
            texel[0] = static_cast<uint8_t>(x);
            texel[1] = static_cast<uint8_t>(y);
            texel[2] = static_cast<uint8_t>(x ^ y);
            texel[3] = 255;
        }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_RECTANGLE_ARB, texture);
    glTexImage2D(GL_TEXTURE_RECTANGLE_ARB, 0, GL_RGBA8, Width, Height, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glTexParameteri(GL_TEXTURE_RECTANGLE_ARB, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_RECTANGLE_ARB, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glEnable(GL_TEXTURE_RECTANGLE_ARB);
    return texture;
}

void DrawQuad()
{
    glBegin(GL_QUADS);
    glTexCoord2f(0, Height);
    glVertex2f(0, 0);
    glTexCoord2f(Width, Height);
    glVertex2f(Width, 0);
    glTexCoord2f(Width, 0);
    glVertex2f(Width, Height);
    glTexCoord2f(0, 0);
    glVertex2f(0, Height);
    glEnd();
}

}  // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 3.0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return 1;
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    SDL_Window* window = SDL_CreateWindow("one quad", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Width, Height,
                                          SDL_WINDOW_OPENGL);
    if (!window || !SDL_GL_CreateContext(window))
        return 1;
    glMatrixMode(GL_PROJECTION);
    glOrtho(0, Width, 0, Height, -1, 1);
    MakeTexture();
    platform::sdl::SteadyClock clock;
    for (int frame = 0; frame < 30; ++frame) {  // settles like the game's measured loops
        DrawQuad();
        SDL_GL_SwapWindow(window);
    }
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = CpuSeconds();
    uint32_t lastFrameEnd = clock.Milliseconds();
    double elapsed = 0;
    int frames = 0;
    while (elapsed < seconds) {
        DrawQuad();
        SDL_GL_SwapWindow(window);
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        clock.WaitUntilElapsed(lastFrameEnd, FrameMs);
        lastFrameEnd = clock.Milliseconds();
        ++frames;
        elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    std::printf("cpu_percent %.3f\nfps %.3f\n", (CpuSeconds() - cpuStart) / elapsed * 100.0, frames / elapsed);
    SDL_Quit();
    return 0;
}
