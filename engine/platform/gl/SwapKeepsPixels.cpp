/*
 * Clears the back buffer to a faint blue, swaps and reads one corner pixel back, twice over; both
 * must match exactly.
 */
#include "platform/gl/SwapKeepsPixels.h"

#include <initializer_list>

#include "platform/gl/GlApi.h"

namespace platform::gl {

bool SwapKeepsPixels(const std::function<void()>& swap)
{
    bool kept = true;
    // Two levels, so a pixel left from the first round cannot pass for the second.
    for (const GLubyte level : {1, 2}) {
        glClearColor(0.0f, 0.0f, level / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        swap();
        GLubyte pixel[4] = {};
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        kept = kept && pixel[0] == 0 && pixel[1] == 0 && pixel[2] == level;
    }
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    return kept;
}

}  // namespace platform::gl
