#pragma once

#include <string>

// Whether a GPU render node (renderD*) in the folder can be opened for reading and
// writing: the web engine draws with the GPU through one, and without one its GL is a
// software one.
bool HasUsableRenderNode(const std::string& driFolder = "/dev/dri");
