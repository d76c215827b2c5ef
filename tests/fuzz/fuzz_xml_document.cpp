// Fuzz target of the XML document reader: any bytes, in any of the encodings it accepts (UTF-8 with or
// without BOM, UTF-16/32 with a BOM, a single-byte code page named in the declaration), either fail to load
// or give a tree that, saved as text and read again, has the same elements, tags and texts.
// TULMA_FUZZ_STRICT_UTF8=1 also requires every tag and text read to be well-formed UTF-8.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/u_TextUtils.h"
#include "foundation/u_XmlDocument.h"

namespace {

using namespace tulma;

bool IsWellFormedUtf8(std::string_view text) {
    for (size_t pos = 0; pos < text.size();) {
        const char32_t c = DecodeUtf8(text, pos);
        if (c >= kOffendingByteBase && c <= kOffendingByteBase + 0xFF) return false;
    }
    return true;
}

// Every element in document order as depth, tag and text; an explicit stack, so deep nesting costs no stack.
std::vector<std::string> Walk(const TXmlDocument& document, bool strictUtf8) {
    std::vector<std::string> items;
    std::vector<std::pair<TXmlElement, size_t>> stack;
    if (document.Root()) stack.emplace_back(document.Root(), 0);
    while (!stack.empty()) {
        const auto [element, depth] = stack.back();
        stack.pop_back();
        const std::string_view tag = element.Tag();
        const std::string_view content = element.Content();
        if (strictUtf8 && (!IsWellFormedUtf8(tag) || !IsWellFormedUtf8(content))) {
            std::fprintf(stderr, "the reader gave text that is not UTF-8\n");
            std::abort();
        }
        items.push_back(std::to_string(depth) + "<" + std::string(tag) + ">" + std::string(content));
        if (TXmlElement sibling = element.NextSibling()) stack.emplace_back(sibling, depth);
        if (TXmlElement child = element.FirstChild()) stack.emplace_back(child, depth + 1);
    }
    return items;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool strictUtf8 = [] {
        const char* value = std::getenv("TULMA_FUZZ_STRICT_UTF8");
        return value != nullptr && std::string_view(value) == "1";
    }();
    TXmlDocument document;
    if (!document.LoadFromMemory(std::string_view(reinterpret_cast<const char*>(data), size))) {
        if (document.Root()) {
            std::fprintf(stderr, "a document that failed to load is not empty\n");
            std::abort();
        }
        return 0;
    }
    const std::vector<std::string> first = Walk(document, strictUtf8);
    const std::string text = document.ToText();
    TXmlDocument again;
    if (!again.LoadFromMemory(text)) {
        std::fprintf(stderr, "the saved text does not load again:\n%s\n", text.c_str());
        std::abort();
    }
    if (Walk(again, strictUtf8) != first) {
        std::fprintf(stderr, "the saved text reads differently:\n%s\n", text.c_str());
        std::abort();
    }
    return 0;
}
