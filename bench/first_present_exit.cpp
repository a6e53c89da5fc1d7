// Preloaded into a windowed program under test: its first SDL_RenderPresent is carried out,
// then the process ends at once. Start-up to the first presented frame becomes the
// program's whole run, for the app and the bare window alike, with no change to either.
#include <dlfcn.h>
#include <unistd.h>

struct SDL_Renderer;

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    auto real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    if (real) real(renderer);
    _exit(real ? 0 : 3);
}
