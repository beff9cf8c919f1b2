// Leaks inside the X, OpenGL and font libraries, and the HEVC encoder the
// tests write HEIC photos with, are theirs, kept for the life of the
// process; leaks in our own code stay visible.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libX11.so\n"
           "leak:libGLX_mesa.so\n"
           "leak:libGLX.so\n"
           "leak:libGL.so\n"
           "leak:libGLdispatch.so\n"
           "leak:libgallium\n"
           "leak:libOSMesa.so\n"
           "leak:libglapi.so\n"
           "leak:libLLVM\n"
           "leak:libfontconfig.so\n"
           "leak:libdrm\n"
           "leak:libxcb.so\n"
           "leak:libx265.so\n";
}
