#include "platform/gl/GlApi.h"

#include <dlfcn.h>

#include <mutex>

namespace gl {
namespace {

struct Loaded {
    bool ok = false;
    GlApi gl;
    GluApi glu;
    detail::OsMesaApi osmesa;
};

template <typename F>
bool Bind(void* library, const char* name, F& slot)
{
    slot = reinterpret_cast<F>(dlsym(library, name));
    return slot != nullptr;
}

Loaded& State()
{
    static Loaded state;
    return state;
}

std::once_flag g_once;
bool g_attempted = false;

void LoadOnce()
{
    g_attempted = true;
    Loaded& s = State();
    // Global, so that libGLU's own GL calls find OSMesa's entry points
    // before those of the vendor-neutral libOpenGL it names.
    void* osmesa = dlopen("libOSMesa.so.8", RTLD_NOW | RTLD_GLOBAL);
    if (osmesa == nullptr)
        osmesa = dlopen("libOSMesa.so", RTLD_NOW | RTLD_GLOBAL);
    if (osmesa == nullptr)
        return;
    void* glu = dlopen("libGLU.so.1", RTLD_NOW | RTLD_LOCAL);
    if (glu == nullptr)
        return;
    bool ok = Bind(osmesa, "OSMesaCreateContextExt", s.osmesa.CreateContextExt) &&
              Bind(osmesa, "OSMesaDestroyContext", s.osmesa.DestroyContext) &&
              Bind(osmesa, "OSMesaMakeCurrent", s.osmesa.MakeCurrent);
#define MORVEX_GL_BIND(result, name, args) ok = Bind(osmesa, "gl" #name, s.gl.name) && ok;
    MORVEX_GL_FUNCTIONS(MORVEX_GL_BIND)
#undef MORVEX_GL_BIND
#define MORVEX_GLU_BIND(result, name, args) ok = Bind(glu, "glu" #name, s.glu.name) && ok;
    MORVEX_GLU_FUNCTIONS(MORVEX_GLU_BIND)
#undef MORVEX_GLU_BIND
    // The libraries stay loaded for the life of the process: contexts and
    // display lists may be made again at any time.
    s.ok = ok;
}

}  // namespace

const GlApi* LoadGl()
{
    std::call_once(g_once, LoadOnce);
    return State().ok ? &State().gl : nullptr;
}

const GluApi* LoadGlu()
{
    std::call_once(g_once, LoadOnce);
    return State().ok ? &State().glu : nullptr;
}

const GlApi* Gl()
{
    return g_attempted && State().ok ? &State().gl : nullptr;
}

const GluApi* Glu()
{
    return g_attempted && State().ok ? &State().glu : nullptr;
}

bool IsMesaLoaded()
{
    // Whoever loaded it: RTLD_NOLOAD only looks.
    void* library = dlopen("libOSMesa.so.8", RTLD_NOW | RTLD_NOLOAD);
    if (library == nullptr)
        return false;
    dlclose(library);
    return true;
}

namespace detail {
const OsMesaApi* LoadOsMesa()
{
    std::call_once(g_once, LoadOnce);
    return State().ok ? &State().osmesa : nullptr;
}
}  // namespace detail

}  // namespace gl
