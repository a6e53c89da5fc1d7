// Preloaded into a windowed program under test: its first present is carried out, then the
// process ends at once. Start-up to the first presented frame becomes the program's whole
// run, for the app and the bare window alike, with no change to either. A present is
// SDL_RenderPresent, or sending changed rectangles of the window surface.
#include <dlfcn.h>
#include <unistd.h>

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Rect;

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    auto real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    if (real) real(renderer);
    _exit(real ? 0 : 3);
}

extern "C" int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int n) {
    using Update = int (*)(SDL_Window*, const SDL_Rect*, int);
    auto real = reinterpret_cast<Update>(dlsym(RTLD_NEXT, "SDL_UpdateWindowSurfaceRects"));
    const int status = real ? real(window, rects, n) : -1;
    _exit(status == 0 ? 0 : 3);
}
