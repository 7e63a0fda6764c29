/*
 * Two macro lists hold the name and signature of the GL and GLU calls in use, and expanding them
 * gives one struct of function pointers per library. The loader in GlApi.cpp expands the same
 * lists again to look each symbol up, so table and lookup cannot drift apart. One load fills the
 * GL, GLU and OSMesa tables together, and the accessors hand out either all three or none. LoadGl,
 * LoadGlu and LoadOsMesa may trigger that load; Gl and Glu only report its result, so one of the
 * loaders has to run before them.
 */
#pragma once
// OpenGL 1.x and GLU entry points, Mesa's, found at run time. libOSMesa and
// libGLU are loaded when the first rendering context is made, not when the
// program starts: loading Mesa costs tens of milliseconds and tens of
// megabytes, which a rider who never opens a 3-D page should not pay.
//
// The GL headers give the types and constants only; their functions are
// never linked. Callers reach them through the table, e.g. gl.Begin(GL_QUADS).

#include <GL/gl.h>
#include <GL/glu.h>

// Each row is result, name without its prefix, and parameter list. The row X(void, Begin,
// (GLenum)) becomes the member void(*Begin)(GLenum) here and a lookup of "glBegin" in the loader.
// The parentheses around the parameters keep their commas inside one macro argument. The name must
// match the exported symbol exactly, since the lookup goes by text and a single symbol not found
// makes the whole load fail. The signature is not checked against the library: the looked-up
// address is simply cast to it.
#define MORVEX_GL_FUNCTIONS(X)                                                                             \
    X(void, Begin, (GLenum))                                                                               \
    X(void, End, ())                                                                                       \
    X(void, Vertex2i, (GLint, GLint))                                                                      \
    X(void, Vertex3i, (GLint, GLint, GLint))                                                               \
    X(void, Vertex3f, (GLfloat, GLfloat, GLfloat))                                                         \
    X(void, Vertex3d, (GLdouble, GLdouble, GLdouble))                                                      \
    X(void, Color3f, (GLfloat, GLfloat, GLfloat))                                                          \
    X(void, Color3ub, (GLubyte, GLubyte, GLubyte))                                                         \
    X(void, ClearColor, (GLfloat, GLfloat, GLfloat, GLfloat))                                              \
    X(void, ClearDepth, (GLdouble))                                                                        \
    X(void, Clear, (GLbitfield))                                                                           \
    X(void, Enable, (GLenum))                                                                              \
    X(void, Disable, (GLenum))                                                                             \
    X(void, PushMatrix, ())                                                                                \
    X(void, PopMatrix, ())                                                                                 \
    X(void, MatrixMode, (GLenum))                                                                          \
    X(void, LoadIdentity, ())                                                                              \
    X(void, Translatef, (GLfloat, GLfloat, GLfloat))                                                       \
    X(void, Rotatef, (GLfloat, GLfloat, GLfloat, GLfloat))                                                 \
    X(void, Scalef, (GLfloat, GLfloat, GLfloat))                                                           \
    X(void, Ortho, (GLdouble, GLdouble, GLdouble, GLdouble, GLdouble, GLdouble))                           \
    X(void, Viewport, (GLint, GLint, GLsizei, GLsizei))                                                    \
    X(void, Finish, ())                                                                                    \
    X(void, LineWidth, (GLfloat))                                                                          \
    X(void, RasterPos2i, (GLint, GLint))                                                                   \
    X(void, RasterPos3f, (GLfloat, GLfloat, GLfloat))                                                      \
    X(void, PushAttrib, (GLbitfield))                                                                      \
    X(void, PopAttrib, ())                                                                                 \
    X(void, ListBase, (GLuint))                                                                            \
    X(void, CallLists, (GLsizei, GLenum, const GLvoid*))                                                   \
    X(void, CallList, (GLuint))                                                                            \
    X(GLuint, GenLists, (GLsizei))                                                                         \
    X(void, NewList, (GLuint, GLenum))                                                                     \
    X(void, EndList, ())                                                                                   \
    X(void, DeleteLists, (GLuint, GLsizei))                                                                \
    X(void, Bitmap, (GLsizei, GLsizei, GLfloat, GLfloat, GLfloat, GLfloat, const GLubyte*))                \
    X(void, PixelStorei, (GLenum, GLint))                                                                  \
    X(void, ReadPixels, (GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, GLvoid*))                         \
    X(void, GetFloatv, (GLenum, GLfloat*))                                                                 \
    X(void, GetIntegerv, (GLenum, GLint*))                                                                 \
    X(void, GetDoublev, (GLenum, GLdouble*))                                                               \
    X(void, FeedbackBuffer, (GLsizei, GLenum, GLfloat*))                                                   \
    X(GLint, RenderMode, (GLenum))                                                                         \
    X(GLenum, GetError, ())                                                                                \
    X(void, EnableClientState, (GLenum))                                                                   \
    X(void, DisableClientState, (GLenum))                                                                  \
    X(void, VertexPointer, (GLint, GLenum, GLsizei, const GLvoid*))                                        \
    X(void, ColorPointer, (GLint, GLenum, GLsizei, const GLvoid*))                                         \
    X(void, DrawElements, (GLenum, GLsizei, GLenum, const GLvoid*))                                        \
    X(void, GenBuffers, (GLsizei, GLuint*))                                                                \
    X(void, DeleteBuffers, (GLsizei, const GLuint*))                                                       \
    X(void, BindBuffer, (GLenum, GLuint))                                                                  \
    X(void, BufferData, (GLenum, GLsizeiptr, const GLvoid*, GLenum))

// Same row shape as the GL list, but the loader adds "glu" and searches libGLU instead of
// libOSMesa. A quadric from NewQuadric belongs to the caller until it is passed to DeleteQuadric.
#define MORVEX_GLU_FUNCTIONS(X)                                                                            \
    X(void, Perspective, (GLdouble, GLdouble, GLdouble, GLdouble))                                         \
    X(void, Ortho2D, (GLdouble, GLdouble, GLdouble, GLdouble))                                             \
    X(GLUquadric*, NewQuadric, ())                                                                         \
    X(void, DeleteQuadric, (GLUquadric*))                                                                  \
    X(void, QuadricDrawStyle, (GLUquadric*, GLenum))                                                       \
    X(void, Sphere, (GLUquadric*, GLdouble, GLint, GLint))

namespace gl {

// Turns a row into a function pointer member that starts out null. Both structs use it, as the
// prefix plays no part in the member's name, and it is undefined again right after them.
#define MORVEX_GL_MEMBER(result, name, args) result(*name) args = nullptr;

// The program has one filled instance, a static in GlApi.cpp, so a pointer from LoadGl or Gl stays
// good for the life of the process. A default-constructed copy has only null members and cannot be
// called through.
struct GlApi {
    MORVEX_GL_FUNCTIONS(MORVEX_GL_MEMBER)
};

// Filled in the same pass as GlApi; its functions issue GL calls themselves, so they need a
// current rendering context just as the GL table's do.
struct GluApi {
    MORVEX_GLU_FUNCTIONS(MORVEX_GL_MEMBER)
};

#undef MORVEX_GL_MEMBER

// Loads Mesa once per process: null when libOSMesa, libGLU or one of their
// entry points is missing (the plots then stay unbound).
const GlApi* LoadGl();
// Shares its once-flag with LoadGl and LoadOsMesa: whichever is called first loads everything, and
// the later ones read the stored result. A failed load is remembered too, and is not tried again
// in this process.
const GluApi* LoadGlu();
// The tables once loaded, else null; they never load.
const GlApi* Gl();
// Null both before the first load and after a failed one, so a null here does not tell the two
// apart.
const GluApi* Glu();
namespace detail {
// libOSMesa's own calls, for the rendering contexts (Wgl.cpp).
struct OsMesaApi {
    // Contexts pass as plain void pointers, which keeps the OSMesa header out of this one. The
    // share argument names a context whose display lists the new one shares, or null for none; the
    // result is null on failure.
    void* (*CreateContextExt)(GLenum format, GLint depthBits, GLint stencilBits, GLint accumBits, void* share) = nullptr;
    // Wgl.cpp makes a context not current before it passes it here.
    void (*DestroyContext)(void* context) = nullptr;
    // Mesa renders straight into the caller's buffer and keeps the pointer, so the memory must
    // stay in place until another call replaces it. With GL_UNSIGNED_BYTE and a four-channel
    // format it needs width * height * 4 bytes. Null for both context and buffer unbinds.
    GLboolean (*MakeCurrent)(void* context, void* buffer, GLenum type, GLsizei width, GLsizei height) = nullptr;
};
// Loads on first use as LoadGl does, and is null when a GL or GLU symbol is absent, even if
// OSMesa's own three calls were found.
const OsMesaApi* LoadOsMesa();
}  // namespace detail

// Whether this process has loaded Mesa (checked by the start-up benchmark).
bool IsMesaLoaded();

}  // namespace gl
