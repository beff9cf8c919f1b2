#pragma once

// Leaves no OpenGL context current on this thread (window or memory).
void ReleaseCurrentContext();
