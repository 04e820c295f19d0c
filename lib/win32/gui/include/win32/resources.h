#pragma once
// Resources embedded in the program and LoadImageA. The build turns resource
// files into byte arrays that register themselves here before main runs,
// keyed as a resource compiler keys them: module, type, id and language.
#include <cstddef>

#include <win32/base.h>

inline LPCSTR const RT_BITMAP = reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(2));

constexpr UINT IMAGE_BITMAP = 0;
constexpr UINT IMAGE_ICON = 1;
constexpr UINT IMAGE_CURSOR = 2;
constexpr UINT LR_DEFAULTCOLOR = 0x0000;
constexpr UINT LR_LOADFROMFILE = 0x0010;
constexpr UINT LR_CREATEDIBSECTION = 0x2000;
constexpr UINT LR_SHARED = 0x8000;

constexpr WORD LANG_ENGLISH_US = 0x0409;
constexpr DWORD ERROR_RESOURCE_DATA_NOT_FOUND = 1812;
constexpr DWORD ERROR_RESOURCE_TYPE_NOT_FOUND = 1813;
constexpr DWORD ERROR_RESOURCE_NAME_NOT_FOUND = 1814;

constexpr DWORD BI_RGB = 0;
constexpr DWORD BI_BITFIELDS = 3;

// Loads an image resource of the module. Bitmaps are device-independent
// bitmaps as a resource stores them (BITMAPINFOHEADER, no file header).
HANDLE LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int cx, int cy, UINT flags);

namespace win32 {

// Adds a resource of the program's own module; the bytes must live as long as
// the process. Returns true so that it can initialise a static.
bool registerResource(LPCSTR type, WORD id, WORD language, const void* data, std::size_t size);

// The bytes of a resource of the program's module, or null (with size 0).
const void* findResource(LPCSTR type, WORD id, std::size_t* size);

} // namespace win32
