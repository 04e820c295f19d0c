// The program's embedded resources and LoadImageA for bitmaps.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include <win32/gdi32.h>
#include <win32/kernel32.h>
#include <win32/regular_file.h>
#include <win32/resources.h>

#include "gdi.h"

namespace win32 {

namespace {

struct Resource {
    const void* data;
    std::size_t size;
};

using ResourceKey = std::tuple<std::uintptr_t, WORD, WORD>;   // type, id, language

// Never freed, so it outlives static destructors. Only the pointer and size are stored, so
// registered data must stay alive; registering the same type, id and language again replaces the
// entry.
std::map<ResourceKey, Resource>& registry() {
    static auto* r = new std::map<ResourceKey, Resource>;
    return *r;
}

// Little-endian read, independent of host byte order.
std::uint32_t le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// A device-independent bitmap (BITMAPINFOHEADER first) as a device bitmap of
// cx by cy pixels (0: the DIB's own size). Every read stays inside the bytes.
HBITMAP bitmapFromDib(const unsigned char* dib, std::size_t size, int cx, int cy) {
    if (size < 40) return nullptr;
    // Fields are read at the BITMAPINFOHEADER offsets: width at 4, height at 8, bit count at 14,
    // compression at 16 and colours used at 32.
    std::uint32_t headerSize = le32(dib);
    if (headerSize < 40 || headerSize > size) return nullptr;
    auto width = static_cast<std::int32_t>(le32(dib + 4));
    auto height = static_cast<std::int32_t>(le32(dib + 8));
    std::uint16_t bits = le16(dib + 14);
    std::uint32_t compression = le32(dib + 16);
    std::uint32_t colorsUsed = le32(dib + 32);
    // A positive height stores the bottom row first; a negative one stores rows top first.
    bool bottomUp = height > 0;
    std::int64_t rows = height < 0 ? -static_cast<std::int64_t>(height) : height;
    if (width <= 0 || rows <= 0 || width > 16384 || rows > 16384) return nullptr;
    if (compression != BI_RGB || (bits != 24 && bits != 32 && bits != 8)) return nullptr;
    // An 8-bit image defaults to 256 palette entries; 24- and 32-bit ones have a palette only when
    // colours used is set.
    std::size_t paletteEntries = bits == 8 ? (colorsUsed ? colorsUsed : 256) : colorsUsed;
    if (paletteEntries > 256) return nullptr;
    std::size_t paletteOffset = headerSize;
    std::size_t pixelsOffset = paletteOffset + paletteEntries * 4;
    // Rows are padded to 4 bytes: 3 pixels at 24 bits are 9 bytes, rounded up to 12.
    std::size_t stride = ((static_cast<std::size_t>(width) * bits + 31) / 32) * 4;
    // The second test subtracts from size, so it cannot overflow once pixelsOffset is known to
    // fit.
    if (pixelsOffset > size || stride * static_cast<std::size_t>(rows) > size - pixelsOffset) return nullptr;

    // A cx or cy of 0 or less keeps the DIB's own dimension.
    int outW = cx > 0 ? cx : width, outH = cy > 0 ? cy : static_cast<int>(rows);
    HBITMAP handle = detail::createBitmap(outW, outH, false);
    detail::Bitmap* bitmap = detail::findBitmap(handle);
    if (!bitmap) return nullptr;
    // Flush before writing pixels directly and mark dirty afterwards, as cairo requires for image
    // surfaces.
    cairo_surface_flush(bitmap->surface);
    unsigned char* out = cairo_image_surface_get_data(bitmap->surface);
    int outStride = cairo_image_surface_get_stride(bitmap->surface);
    for (int y = 0; y < outH; ++y) {
        // Nearest-neighbour scaling: with 10 source rows and 20 output rows, output row 5 takes
        // source row 5 * 10 / 20 = 2.
        std::int64_t srcRow = static_cast<std::int64_t>(y) * rows / outH;
        std::int64_t fileRow = bottomUp ? rows - 1 - srcRow : srcRow;
        const unsigned char* row = dib + pixelsOffset + static_cast<std::size_t>(fileRow) * stride;
        auto* target = reinterpret_cast<std::uint32_t*>(out + y * outStride);
        for (int x = 0; x < outW; ++x) {
            std::int64_t srcX = static_cast<std::int64_t>(x) * width / outW;
            std::uint8_t b, g, r;
            if (bits == 8) {
                // Indices past the palette are clamped to its last entry.
                const unsigned char* entry = dib + paletteOffset + std::min<std::size_t>(row[srcX], paletteEntries - 1) * 4;
                b = entry[0];
                g = entry[1];
                r = entry[2];
            } else {
                // The fourth byte of a 32-bit BI_RGB pixel is not used, as GDI ignores it.
                const unsigned char* p = row + srcX * (bits / 8);
                b = p[0];
                g = p[1];
                r = p[2];
            }
            // Written as 32-bit xRGB with the top byte zero.
            target[x] = (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) | b;
        }
    }
    cairo_surface_mark_dirty(bitmap->surface);
    return handle;
}

} // namespace

bool registerResource(LPCSTR type, WORD id, WORD language, const void* data, std::size_t size) {
    // The type pointer is compared as an integer, so integer types such as RT_BITMAP match by
    // value.
    registry()[ResourceKey{reinterpret_cast<std::uintptr_t>(type), id, language}] = Resource{data, size};
    return true;
}

const void* findResource(LPCSTR type, WORD id, std::size_t* size) {
    auto& r = registry();
    auto t = reinterpret_cast<std::uintptr_t>(type);
    // US English first, then whatever language the resource has.
    auto it = r.find(ResourceKey{t, id, LANG_ENGLISH_US});
    // The map sorts by type, id, then language, so the fallback finds the lowest language number
    // registered for that type and id.
    if (it == r.end())
        for (auto i = r.begin(); i != r.end(); ++i)
            if (std::get<0>(i->first) == t && std::get<1>(i->first) == id) {
                it = i;
                break;
            }
    if (it == r.end()) {
        if (size) *size = 0;
        return nullptr;
    }
    if (size) *size = it->second.size;
    return it->second.data;
}

} // namespace win32

HANDLE LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int cx, int cy, UINT flags) {
    if (type != IMAGE_BITMAP) {
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return nullptr;
    }
    if (flags & LR_LOADFROMFILE) {
        if (!name || IS_INTRESOURCE(name)) {
            SetLastError(2);
            return nullptr;
        }
        // Only a regular file: a FIFO or a device would wait or read without end.
        const std::unique_ptr<std::filebuf> file = win32::openRegularFileBuffer(name, std::ios::in | std::ios::binary);
        if (!file) {
            SetLastError(2);
            return nullptr;
        }
        // The whole file is read into memory before the header is checked.
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file.get())), std::istreambuf_iterator<char>());
        // A bitmap file: a 14-byte file header ("BM") before the DIB.
        if (bytes.size() < 14 || bytes[0] != 'B' || bytes[1] != 'M') {
            SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
            return nullptr;
        }
        HBITMAP bitmap = win32::bitmapFromDib(bytes.data() + 14, bytes.size() - 14, cx, cy);
        if (!bitmap) SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return bitmap;
    }
    // Resources belong to the program's module.
    if (!instance || instance != GetModuleHandleA(nullptr) || !IS_INTRESOURCE(name)) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    auto id = static_cast<WORD>(reinterpret_cast<std::uintptr_t>(name));
    // Shared handles are keyed by id and requested size, so one bitmap asked for at two sizes
    // gives two handles.
    static std::map<std::tuple<WORD, int, int>, HBITMAP> shared;
    if (flags & LR_SHARED) {
        auto it = shared.find({id, cx, cy});
        // A cached handle is reused only while the bitmap still exists; otherwise a new one is
        // loaded and replaces the entry.
        if (it != shared.end() && win32::detail::findBitmap(it->second)) return it->second;
    }
    std::size_t size = 0;
    const void* data = win32::findResource(RT_BITMAP, id, &size);
    if (!data) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    HBITMAP bitmap = win32::bitmapFromDib(static_cast<const unsigned char*>(data), size, cx, cy);
    if (!bitmap) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    if (flags & LR_SHARED) {
        // A shared image lives as long as the process; DeleteObject leaves it alone.
        win32::detail::findBitmap(bitmap)->permanent = true;
        shared[{id, cx, cy}] = bitmap;
    }
    return bitmap;
}
