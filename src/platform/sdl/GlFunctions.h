/*
 * Keeps one list of OpenGL functions and expands it wherever something must be done for each of
 * them. Here the expansion declares a null function pointer per entry, and in Load it fills the
 * same pointers by name. The two can't drift apart, because both come from the one list. The
 * pointers are shared by the whole program, so a single successful Load serves every caller, and
 * calling through one before that would be a call through null. Load itself needs a current OpenGL
 * context.
 */
#pragma once

#include <GL/glcorearb.h>

#include <string>

// The OpenGL 3.3 core entry points the renderer uses, fetched through SDL once a context exists.
// They live in their own namespace (Gl::Clear, Gl::DrawElementsInstanced) so they never clash
// with the system's GL headers or with Dear ImGui's private loader.
namespace Engine::Gl {

// Each row pairs a pointer type from glcorearb.h with the function's name without its "gl" prefix,
// which Load puts back to form the lookup string. X is a macro supplied by whoever expands the
// list. To use another function, add a row here and nothing else; the type must match the
// function, since Load casts the address without a check. A row is also a requirement: if the
// driver lacks the function, Load reports it and DesktopWindow refuses to open. Every row but the
// last needs its trailing backslash, or the macro ends early.
#define FLOTSAM_GL_FUNCTIONS(X)                                                         \
    X(PFNGLGETSTRINGPROC, GetString)                                                    \
    X(PFNGLGETERRORPROC, GetError)                                                      \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                                                \
    X(PFNGLVIEWPORTPROC, Viewport)                                                      \
    X(PFNGLCLEARCOLORPROC, ClearColor)                                                  \
    X(PFNGLCLEARPROC, Clear)                                                            \
    X(PFNGLENABLEPROC, Enable)                                                          \
    X(PFNGLDISABLEPROC, Disable)                                                        \
    X(PFNGLBLENDFUNCPROC, BlendFunc)                                                    \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                                    \
    X(PFNGLDEPTHMASKPROC, DepthMask)                                                    \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                                                    \
    X(PFNGLCULLFACEPROC, CullFace)                                                      \
    X(PFNGLREADBUFFERPROC, ReadBuffer)                                                  \
    X(PFNGLREADPIXELSPROC, ReadPixels)                                                  \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                                                \
    X(PFNGLFINISHPROC, Finish)                                                          \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                                        \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                                        \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                                  \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                                  \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                                  \
    X(PFNGLBUFFERDATAPROC, BufferData)                                                  \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                                            \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                            \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                                \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                        \
    X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor)                                \
    X(PFNGLCREATESHADERPROC, CreateShader)                                              \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                                              \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                                            \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                                \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                                      \
    X(PFNGLDELETESHADERPROC, DeleteShader)                                              \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                            \
    X(PFNGLATTACHSHADERPROC, AttachShader)                                              \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                                \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                              \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                                    \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                            \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                                  \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                                  \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                                                    \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                                    \
    X(PFNGLUNIFORM2FPROC, Uniform2f)                                                    \
    X(PFNGLUNIFORM3FPROC, Uniform3f)                                                    \
    X(PFNGLUNIFORM4FPROC, Uniform4f)                                                    \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                                      \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)                                              \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced)                            \
    X(PFNGLDRAWARRAYSINSTANCEDPROC, DrawArraysInstanced)                                \
    X(PFNGLGENTEXTURESPROC, GenTextures)                                                \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                                                \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                                          \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                                  \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                                            \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                            \
    X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap)                                          \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                                        \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                                        \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                                  \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)                              \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)                          \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                                      \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                                      \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)                                \
    X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)                                \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)                        \
    X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)                                        \
    X(PFNGLGETFRAMEBUFFERATTACHMENTPARAMETERIVPROC, GetFramebufferAttachmentParameteriv) \
    X(PFNGLSTENCILFUNCPROC, StencilFunc)                                                \
    X(PFNGLSTENCILOPPROC, StencilOp)

// For the row with Clear this gives "inline PFNGLCLEARPROC Clear = nullptr;". The inline matters
// because the header is included by many source files: it makes them all share one variable.
// Without it each would define its own and the link would fail, and with static each would have a
// private pointer that stays null, since Load fills only those its own source file sees.
#define FLOTSAM_GL_DECLARE(type, name) inline type name = nullptr;
// Expanded inside the namespace, so a call such as Gl::Clear(mask) reads like a function call but
// goes through the pointer. No semicolon follows, because each expanded row already ends in one.
// The helper macro is dropped straight afterwards, while the list itself stays defined, since Load
// in GlFunctions.cpp expands it again with a macro of its own.
FLOTSAM_GL_FUNCTIONS(FLOTSAM_GL_DECLARE)
#undef FLOTSAM_GL_DECLARE

// Fetches every entry point from the current context. Returns the names that are missing
// (empty when all were found), so the caller can say which driver feature is lacking.
std::string Load();

} // namespace Engine::Gl
