// Shared set-up of the fuzz programs: wx base initialised once, assertions abort, logs quiet.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

class wxString;

namespace hvfuzz {
// Initialises wx base once per process; call at the start of every input.
void Init();
// The input as text: UTF-8 when valid, else Latin-1, so every byte sequence gives a string.
wxString ToWxString(const uint8_t* data, size_t size);
}  // namespace hvfuzz
