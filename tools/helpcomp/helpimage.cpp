/*
 * Checks a set of parsed help topics and serialises them into the help file image. buildImage
 * first indexes the topics by context in a sorted map, rejecting duplicates and cross references
 * to unknown contexts. It then writes a header, an index of context and position pairs, and the
 * topic bodies in ascending context order. Each index position is filled in once that body's
 * offset is known. Writer appends little-endian numbers of a chosen width and patches a 32-bit
 * value in place.
 */
#include "helpimage.h"

#include <algorithm>
#include <map>
#include <string>

namespace helpcomp {
namespace {

class Writer {
public:
    void bytes(const void* p, size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        out.insert(out.end(), b, b + n);
    }
    // Keeps only the low `size` bytes of v, least significant first.
    void number(uint32_t v, int size) {
        for (int i = 0; i < size; ++i) out.push_back(uint8_t(v >> (8 * i)));
    }
    void patch32(size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) out[at + size_t(i)] = uint8_t(v >> (8 * i));
    }
    size_t size() const { return out.size(); }
    std::vector<uint8_t> out;
};

}  // namespace

std::vector<uint8_t> buildImage(const std::vector<Topic>& topics) {
    std::map<uint16_t, const Topic*> byContext;
    for (const Topic& t : topics) {
        // emplace keeps the first topic for a context, so the error names where the context was
        // first defined.
        auto [it, fresh] = byContext.emplace(t.context, &t);
        if (!fresh)
            throw SourceError(t.file, t.line, "help context " + std::to_string(t.context) +
                                                  " is already defined at " + it->second->file + ":" +
                                                  std::to_string(it->second->line));
    }
    // References are checked only after every context is known, so one may point forward or into
    // another source.
    for (const Topic& t : topics)
        for (const CrossRef& r : t.refs)
            if (!byContext.count(r.context))
                throw SourceError(t.file, r.line, "no topic for help context " + std::to_string(r.context));
    if (byContext.size() > 0xFFFF)
        throw SourceError(topics.back().file, topics.back().line, "more than 65535 topics");

    Writer w;
    w.bytes("VHLP", 4);
    w.number(1, 2);
    w.number(uint32_t(byContext.size()), 2);
    // Index entries are 6 bytes, context then position; with two topics the index spans bytes 8 to
    // 19 and the first body starts at 20.
    const size_t indexAt = w.size();
    for (const auto& entry : byContext) {
        w.number(entry.first, 2);
        w.number(0, 4);   // the position, filled in below
    }
    // slot points at the position field of the current index entry, 2 bytes past its context, and
    // steps 6 per topic; the map is walked in the same order as when the index was written.
    size_t slot = indexAt + 2;
    for (const auto& [context, t] : byContext) {
        // Checked before the cast so a position is never truncated to 32 bits.
        if (w.size() > 0xFFFFFFFFu) throw SourceError(t->file, t->line, "help file larger than 4 GiB");
        w.patch32(slot, uint32_t(w.size()));
        slot += 6;
        if (t->paragraphs.size() > 0xFFFF) throw SourceError(t->file, t->line, "more than 65535 paragraphs");
        if (t->refs.size() > 0xFFFF) throw SourceError(t->file, t->line, "more than 65535 cross references");
        w.number(uint32_t(t->paragraphs.size()), 2);
        for (const Paragraph& p : t->paragraphs) {
            w.number(p.wrap ? 1 : 0, 1);
            w.number(uint32_t(p.text.size()), 2);
            w.bytes(p.text.data(), p.text.size());
        }
        w.number(uint32_t(t->refs.size()), 2);
        for (const CrossRef& r : t->refs) {
            w.number(r.offset, 4);
            w.number(r.length, 2);
            w.number(r.context, 2);
        }
    }
    return std::move(w.out);
}

}  // namespace helpcomp
