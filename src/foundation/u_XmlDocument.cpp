#include "foundation/u_XmlDocument.h"

#include "foundation/u_FileIo.h"

#include <fcntl.h>
#include <iconv.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <exception>
#include <functional>
#include <optional>
#include <pugixml.hpp>
#include <system_error>
#include <utility>
#include <vector>

#include "foundation/u_Exceptions.h"
#include "foundation/u_ParallelRuns.h"

namespace tulma {
namespace {

// Text is stored in its element (no text node per field, which halves the nodes of a table file), escapes
// are resolved, CDATA is kept, a whitespace-only text that is an element's only content is kept (a mask of
// blanks survives), line breaks are returned as stored so a value reads back exactly as it was written.
constexpr unsigned kParseOptions = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_wconv_attribute |
                                   pugi::parse_ws_pcdata_single | pugi::parse_embed_pcdata;

bool IsText(const pugi::xml_node& node) {
    return node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata;
}

pugi::xml_node FirstElementFrom(pugi::xml_node node) {
    while (node && node.type() != pugi::node_element) node = node.next_sibling();
    return node;
}

// The memory a document's text is parsed in, kept by the document as long as its elements point into it.
// A large text gets pages of its own with a hint for huge pages: a table file of many megabytes is then
// mapped with a few hundred page faults instead of tens of thousands.
class TParserBuffer {
public:
    explicit TParserBuffer(size_t size) : size_(size), capacity_(size ? size : 1) {
        if (capacity_ >= kMappedSize) {
            void* pages = ::mmap(nullptr, capacity_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (pages == MAP_FAILED) throw std::bad_alloc();
            ::madvise(pages, capacity_, MADV_HUGEPAGE);
            data_ = static_cast<char*>(pages);
            mapped_ = true;
        } else {
            data_ = static_cast<char*>(std::malloc(capacity_));
            if (!data_) throw std::bad_alloc();
        }
    }
    ~TParserBuffer() { Free(); }
    TParserBuffer(TParserBuffer&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)), size_(other.size_), capacity_(other.capacity_),
          mapped_(other.mapped_) {}
    TParserBuffer& operator=(TParserBuffer&& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
        std::swap(mapped_, other.mapped_);
        return *this;
    }

    char* Data() const { return data_; }
    size_t Size() const { return size_; }
    void SetSize(size_t size) { size_ = size; }

private:
    static constexpr size_t kMappedSize = size_t{4} << 20;

    void Free() {
        if (!data_) return;
        if (mapped_) ::munmap(data_, capacity_);
        else std::free(data_);
        data_ = nullptr;
    }

    char* data_ = nullptr;
    size_t size_;
    size_t capacity_;
    bool mapped_ = false;
};

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// True when the bytes begin with a byte order mark or with "<" / "<?" in a UTF-16 or UTF-32 form: the
// parser recognises those encodings itself.
bool HasWideOrMarkedEncoding(std::string_view b) {
    auto at = [&](size_t i) { return i < b.size() ? static_cast<unsigned char>(b[i]) : 0x100u; };
    if (at(0) == 0xEF && at(1) == 0xBB && at(2) == 0xBF) return true;
    if ((at(0) == 0xFE && at(1) == 0xFF) || (at(0) == 0xFF && at(1) == 0xFE)) return true;
    if (at(0) == 0x00 && at(1) == 0x00 && at(2) == 0xFE && at(3) == 0xFF) return true;
    if (at(0) == 0x00 && at(1) == 0x3C) return true;
    if (at(0) == 0x3C && at(1) == 0x00) return true;
    if (at(0) == 0x00 && at(1) == 0x00 && at(2) == 0x00 && at(3) == 0x3C) return true;
    return false;
}

// The encoding named in an XML declaration at the very start of an ASCII-compatible text, lower-cased;
// empty when there is no declaration or it names none.
std::string DeclaredEncoding(std::string_view b) {
    if (b.substr(0, 5) != "<?xml") return {};
    size_t end = b.find("?>");
    if (end == std::string_view::npos) return {};
    std::string_view declaration = b.substr(0, end);
    size_t key = declaration.find("encoding");
    if (key == std::string_view::npos) return {};
    size_t pos = key + 8;
    while (pos < declaration.size() && (declaration[pos] == ' ' || declaration[pos] == '=' ||
                                        declaration[pos] == '\t' || declaration[pos] == '\r' || declaration[pos] == '\n'))
        ++pos;
    if (pos >= declaration.size() || (declaration[pos] != '"' && declaration[pos] != '\'')) return {};
    char quote = declaration[pos];
    size_t close = declaration.find(quote, pos + 1);
    if (close == std::string_view::npos) return {};
    return Lower(declaration.substr(pos + 1, close - pos - 1));
}

bool IsUtf8Name(const std::string& name) {
    return name.empty() || name == "utf-8" || name == "utf8" || name == "us-ascii" || name == "ascii";
}

// "na řádku L, sloupci C" of byte offset in text, the column counted in characters.
std::string PositionText(std::string_view text, size_t offset, bool singleByte) {
    if (offset > text.size()) offset = text.size();
    size_t line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    size_t column = 1;
    for (size_t i = lineStart; i < offset; ++i)
        if (singleByte || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++column;
    return "na řádku " + std::to_string(line) + ", sloupci " + std::to_string(column);
}

std::string HexByte(unsigned char byte) {
    static const char kDigits[] = "0123456789ABCDEF";
    return std::string("0x") + kDigits[byte >> 4] + kDigits[byte & 0xF];
}

// bytes converted from the named encoding to UTF-8, or nullopt (with the reason in error) when iconv does
// not know the name or the bytes are not valid in it.
std::optional<TParserBuffer> ConvertToUtf8(std::string_view bytes, const std::string& encoding, std::string& error) {
    iconv_t cd = iconv_open("UTF-8", encoding.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        error = "neznámé kódování „" + encoding + "“ v deklaraci XML";
        return std::nullopt;
    }
    std::optional<TParserBuffer> out;
    out.emplace(bytes.size() * 3 + 16);  // room for any single-byte code page
    char* in = const_cast<char*>(bytes.data());
    size_t inLeft = bytes.size();
    size_t produced = 0;
    bool ok = true;
    while (inLeft > 0) {
        char* outPtr = out->Data() + produced;
        size_t outLeft = out->Size() - produced;
        size_t rc = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        produced = out->Size() - outLeft;
        if (rc != static_cast<size_t>(-1)) break;
        if (errno != E2BIG) {
            const size_t at = bytes.size() - inLeft;
            if (at < bytes.size())
                error = "bajt " + HexByte(static_cast<unsigned char>(bytes[at])) + " " + PositionText(bytes, at, true) +
                        " nemá v kódování " + encoding + " žádný znak";
            else
                error = "soubor končí uprostřed znaku kódování " + encoding;
            ok = false;
            break;
        }
        std::optional<TParserBuffer> larger;
        larger.emplace(out->Size() * 2);
        std::memcpy(larger->Data(), out->Data(), produced);
        out.swap(larger);
    }
    iconv_close(cd);
    if (!ok) return std::nullopt;
    out->SetSize(produced);
    return out;
}

// Hands the parser's output to a durable file writer. The parser is not given an exception to carry
// through its own code: the first failure is kept and raised once the parser is done.
class TDurableXmlWriter : public pugi::xml_writer {
public:
    explicit TDurableXmlWriter(TDurableFileWriter& file) : file_(file) {}

    void write(const void* data, size_t size) override {
        if (failure_) return;
        try {
            file_.Append(std::string_view(static_cast<const char*>(data), size));
        } catch (...) {
            failure_ = std::current_exception();
        }
    }

    void RaiseAnyFailure() const {
        if (failure_) std::rethrow_exception(failure_);
    }

private:
    TDurableFileWriter& file_;
    std::exception_ptr failure_;
};

class TStringWriter : public pugi::xml_writer {
public:
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
    std::string text;
};

// The parser keeps an element's leading text in the element itself; text after a comment, a CDATA section or
// a child element lands in further text nodes. Joins all of an element's text into its first text holder and
// removes the other text nodes, so the element keeps one stored text, saved first as the parser found it.
// A CDATA holder is replaced by plain text, which saving escapes as XML requires.
std::string_view JoinSplitText(pugi::xml_node element) {
    std::string joined = element.value();
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling())
        if (IsText(child)) joined += child.value();
    bool embedded = *element.value() != 0;
    for (pugi::xml_node child = element.first_child(); child;) {
        pugi::xml_node next = child.next_sibling();
        if (IsText(child)) element.remove_child(child);
        child = next;
    }
    if (embedded) {
        element.text().set(joined.c_str(), joined.size());
        return element.value();
    }
    pugi::xml_node text = element.prepend_child(pugi::node_pcdata);
    text.set_value(joined.c_str(), joined.size());
    return text.value();
}

void SaveDocument(const pugi::xml_document& document, pugi::xml_writer& writer) {
    static constexpr char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    writer.write(kDeclaration, sizeof kDeclaration - 1);
    document.save(writer, "  ", pugi::format_indent | pugi::format_no_declaration, pugi::encoding_utf8);
}

const char* ParseStatusText(pugi::xml_parse_status status) {
    switch (status) {
        case pugi::status_out_of_memory: return "nedostatek paměti";
        case pugi::status_unrecognized_tag: return "nerozpoznaná značka";
        case pugi::status_bad_pi: return "chybná deklarace nebo instrukce <?…?>";
        case pugi::status_bad_comment: return "chybný komentář";
        case pugi::status_bad_cdata: return "chybná sekce CDATA";
        case pugi::status_bad_doctype: return "chybná deklarace typu dokumentu";
        case pugi::status_bad_pcdata: return "chybný text";
        case pugi::status_bad_start_element: return "chybná počáteční značka elementu";
        case pugi::status_bad_attribute: return "chybný atribut";
        case pugi::status_bad_end_element: return "chybná koncová značka elementu";
        case pugi::status_end_element_mismatch: return "koncová značka nepatří k otevřenému elementu";
        case pugi::status_append_invalid_root: return "neplatný kořenový element";
        case pugi::status_no_document_element: return "dokument neobsahuje žádný element";
        default: return "vnitřní chyba čtení XML";
    }
}

// Why the parse of text (the UTF-8 form of the document, before the parser changed it) failed.
std::string ParseErrorText(const pugi::xml_parse_result& result, std::string_view text) {
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return "soubor je prázdný";
    const size_t offset = static_cast<size_t>(result.offset);
    if (result.status == pugi::status_no_document_element) return "dokument neobsahuje žádný element";
    if (offset + 1 >= text.size() && (result.status == pugi::status_end_element_mismatch ||
                                      result.status == pugi::status_bad_end_element ||
                                      result.status == pugi::status_bad_start_element))
        return "dokument XML je neúplný, končí " + PositionText(text, text.size(), false);
    return "chybný zápis XML " + PositionText(text, offset, false) + ": " + ParseStatusText(result.status);
}

// Parses buffer (in any accepted encoding) into document; false, with document empty and the reason in
// error, when it does not load. pristine gives the buffer's bytes again (the parser changes them in place)
// for saying where a malformed document goes wrong. On success text holds the memory the document points
// into.
bool ParseInto(pugi::xml_document& document, TParserBuffer&& buffer, std::optional<TParserBuffer>& text,
               const std::function<std::string()>& pristine, std::string& error) {
    std::string_view bytes(buffer.Data(), buffer.Size());
    pugi::xml_encoding encoding = pugi::encoding_auto;
    std::optional<TParserBuffer> converted;
    std::string declared;
    const bool marked = HasWideOrMarkedEncoding(bytes);
    if (!marked) {
        encoding = pugi::encoding_utf8;
        declared = DeclaredEncoding(bytes);
        if (!IsUtf8Name(declared)) {
            converted = ConvertToUtf8(bytes, declared, error);
            if (!converted) return false;
            bytes = std::string_view(converted->Data(), converted->Size());
        }
    } else if (bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xEF) {
        // A UTF-8 byte order mark before a declaration of another encoding: the bytes cannot be both.
        declared = DeclaredEncoding(bytes.substr(3));
        if (!IsUtf8Name(declared)) {
            error = "soubor začíná značkou kódování UTF-8 (BOM), ale deklaruje kódování " + declared;
            return false;
        }
    }
    TParserBuffer& source = converted ? *converted : buffer;
    pugi::xml_parse_result result = document.load_buffer_inplace(source.Data(), source.Size(), kParseOptions, encoding);
    if (!result || !document.document_element()) {
        document.reset();
        if (!result && result.status == pugi::status_out_of_memory) {
            error = "nedostatek paměti";
        } else if (!result || !document.document_element()) {
            std::string original = pristine();
            if (!marked && !IsUtf8Name(declared)) {
                std::string ignored;
                std::optional<TParserBuffer> again = ConvertToUtf8(original, declared, ignored);
                original = again ? std::string(again->Data(), again->Size()) : std::string();
            }
            error = result ? std::string("dokument neobsahuje žádný element") : ParseErrorText(result, original);
        }
        return false;
    }
    text.emplace(std::move(source));
    return true;
}

bool IsNameStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// Where the root element's start tag begins in an ASCII-compatible text: after the declaration, processing
// instructions, comments and white space. npos for anything else before it (a document type declaration
// among them), which the whole parse is left to judge.
size_t RootStart(std::string_view text) {
    size_t at = 0;
    for (;;) {
        at = text.find_first_not_of(" \t\r\n", at);
        if (at == std::string_view::npos || text[at] != '<' || at + 1 >= text.size()) return std::string_view::npos;
        if (IsNameStart(text[at + 1])) return at;
        std::string_view end = text.compare(at, 4, "<!--") == 0 ? "-->" : text[at + 1] == '?' ? "?>" : "";
        if (end.empty()) return std::string_view::npos;
        at = text.find(end, at + 2);
        if (at == std::string_view::npos) return at;
        at += end.size();
    }
}

// The end (just past its ">") of the start tag that begins at open, quoted attribute values skipped; npos
// for an empty-element tag or a tag that does not end.
size_t StartTagEnd(std::string_view text, size_t open) {
    for (size_t at = open + 1; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '"' || c == '\'') {
            at = text.find(c, at + 1);
            if (at == std::string_view::npos) return at;
        } else if (c == '>') {
            return text[at - 1] == '/' ? std::string_view::npos : at + 1;
        }
    }
    return std::string_view::npos;
}

// The first "<tag" followed by the end of the name at or after from and before end; npos for none.
size_t ChildStart(std::string_view text, std::string_view tag, size_t from, size_t end) {
    for (size_t at = from; at < end; ++at) {
        at = text.find('<', at);
        if (at == std::string_view::npos || at >= end) return std::string_view::npos;
        const size_t after = at + 1 + tag.size();
        if (after < end && text.compare(at + 1, tag.size(), tag) == 0 &&
            (text[after] == '>' || text[after] == '/' || text[after] == ' ' || text[after] == '\t' ||
             text[after] == '\r' || text[after] == '\n'))
            return at;
    }
    return std::string_view::npos;
}

// Whether a piece holds a document type declaration, which a piece parsed on its own would accept among
// its top elements although the root may not hold one.
bool HoldsDocumentType(std::string_view piece) {
    for (size_t at = piece.find('!'); at != std::string_view::npos; at = piece.find('!', at + 1))
        if (at > 0 && piece[at - 1] == '<' && at + 1 < piece.size() && piece[at + 1] == 'D') return true;
    return false;
}

}  // namespace

// ---- TXmlElement -------------------------------------------------------------------------------------------

TXmlElement TXmlElement::FirstChild() const {
    if (!node_) return {};
    return TXmlElement(FirstElementFrom(pugi::xml_node(node_).first_child()).internal_object());
}

TXmlElement TXmlElement::NextSibling() const {
    if (!node_) return {};
    return TXmlElement(FirstElementFrom(pugi::xml_node(node_).next_sibling()).internal_object());
}

std::string_view TXmlElement::Tag() const {
    if (!node_) return {};
    return pugi::xml_node(node_).name();
}

std::string_view TXmlElement::Attribute(std::string_view name) const {
    if (!node_) return {};
    for (pugi::xml_attribute attribute = pugi::xml_node(node_).first_attribute(); attribute;
         attribute = attribute.next_attribute())
        if (name == attribute.name()) return attribute.value();
    return {};
}

bool TXmlElement::HasTag(std::string_view tag) const {
    if (!node_) return tag.empty();
    const char* name = pugi::xml_node(node_).name();
    return ::strnlen(name, tag.size() + 1) == tag.size() && std::memcmp(name, tag.data(), tag.size()) == 0;
}

std::string_view TXmlElement::Content() const {
    if (!node_) return {};
    pugi::xml_node node(node_);
    pugi::xml_node child = node.first_child();
    // The usual field element: its only text kept in the element itself, or no text at all.
    if (!child) return node.value();
    pugi::xml_node text = *node.value() ? node : pugi::xml_node();
    for (; child; child = child.next_sibling()) {
        if (!IsText(child)) continue;
        if (text) return JoinSplitText(node);
        text = child;
    }
    return text ? text.value() : std::string_view();
}

TXmlElement TXmlElement::NewChild(std::string_view tag, std::string_view text) const {
    if (!node_) throw Exception("Nelze přidat element " + std::string(tag) + " k neexistujícímu elementu");
    pugi::xml_node child = pugi::xml_node(node_).append_child(std::string(tag).c_str());
    if (!text.empty()) child.append_child(pugi::node_pcdata).set_value(text.data(), text.size());
    return TXmlElement(child.internal_object());
}

// ---- TXmlDocument ------------------------------------------------------------------------------------------

struct TXmlDocument::TText {
    std::optional<TParserBuffer> Buffer;
    // The root's children when they were parsed in pieces, each piece a document of its own.
    std::vector<std::unique_ptr<pugi::xml_document>> Pieces;
};

TXmlDocument::TXmlDocument() : document_(std::make_unique<pugi::xml_document>()), text_(std::make_unique<TText>()) {}
TXmlDocument::~TXmlDocument() { Clear(); }

bool TXmlDocument::LoadFromMemory(std::string_view bytes) {
    Clear();
    try {
        TParserBuffer buffer(bytes.size());
        std::memcpy(buffer.Data(), bytes.data(), bytes.size());
        if (ParseInto(*document_, std::move(buffer), text_->Buffer, [&] { return std::string(bytes); }, loadError_))
            return true;
    } catch (...) {
        loadError_ = "nedostatek paměti";
    }
    std::string error = std::move(loadError_);
    Clear();
    loadError_ = std::move(error);
    return false;
}

namespace {

// The file's bytes read again from its start, for locating a parse error after the parser changed its buffer.
std::string ReadAgain(int fd) {
    std::string bytes;
    char chunk[1 << 16];
    off_t offset = 0;
    for (;;) {
        ssize_t got = ::pread(fd, chunk, sizeof chunk, offset);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        bytes.append(chunk, static_cast<size_t>(got));
        offset += got;
    }
    return bytes;
}

}  // namespace

bool TXmlDocument::LoadFromFile(const std::filesystem::path& path) {
    Clear();
    // Non-blocking, so a named pipe in place of the file is refused instead of waiting for a writer.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        loadError_ = errno == EISDIR ? "je to adresář, ne soubor" : SystemErrorText(errno);
        return false;
    }
    const bool ok = LoadFromDescriptor(fd);
    ::close(fd);
    return ok;
}

namespace {

// Reads the whole regular file open as fd from its start into buffer; false with the reason in error when
// it is no regular file or cannot be read. Raises std::bad_alloc.
bool ReadDescriptor(int fd, std::optional<TParserBuffer>& buffer, std::string& error) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = SystemErrorText(errno);
        return false;
    }
    if (S_ISDIR(info.st_mode)) {
        error = "je to adresář, ne soubor";
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "není obyčejný soubor";
        return false;
    }
    // Read straight into the buffer the parser works in, so a large table file is held only once.
    buffer.emplace(static_cast<size_t>(info.st_size));
    // Reads [from, to) of the file into the buffer; the bytes read (fewer at the file's end) or -errno.
    auto read = [&](size_t from, size_t to) -> ssize_t {
        size_t filled = from;
        while (filled < to) {
            ssize_t got = ::pread(fd, buffer->Data() + filled, to - filled, static_cast<off_t>(filled));
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) return -errno;
            if (got == 0) break;
            filled += static_cast<size_t>(got);
        }
        return static_cast<ssize_t>(filled - from);
    };
    // Copying a large file out of the page cache (and faulting in the buffer's pages) is itself worth
    // spreading over the cores; a file that changes its size meanwhile is read again in one go.
    constexpr size_t kChunkBytes = size_t{32} << 20;
    const size_t size = buffer->Size();
    const size_t chunks = std::min<size_t>(ParallelThreads(), size / kChunkBytes);
    if (chunks >= 2) {
        std::vector<ssize_t> got(chunks, 0);
        auto end = [&](size_t chunk) { return chunk + 1 == chunks ? size : size / chunks * (chunk + 1); };
        RunInParallel(chunks, [&](size_t chunk) { got[chunk] = read(size / chunks * chunk, end(chunk)); });
        bool whole = true;
        for (size_t chunk = 0; chunk < chunks; ++chunk) {
            if (got[chunk] < 0) {
                error = SystemErrorText(static_cast<int>(-got[chunk]));
                return false;
            }
            whole = whole && static_cast<size_t>(got[chunk]) == end(chunk) - size / chunks * chunk;
        }
        if (whole) return true;
    }
    const ssize_t filled = read(0, size);
    if (filled < 0) {
        error = SystemErrorText(static_cast<int>(-filled));
        return false;
    }
    buffer->SetSize(static_cast<size_t>(filled));
    return true;
}

}  // namespace

bool TXmlDocument::LoadFromDescriptor(int fd) { return LoadFromDescriptorInPieces(fd, {}, TPieceSplit{}); }

bool TXmlDocument::LoadFromDescriptorInPieces(int fd, std::string_view childTag, const TPieceSplit& split) {
    Clear();
    bool ok = false;
    std::string error;
    try {
        std::optional<TParserBuffer> buffer;
        ok = ReadDescriptor(fd, buffer, error);
        if (ok && !childTag.empty() && ParsePieces(buffer->Data(), buffer->Size(), childTag, split)) {
            text_->Buffer.emplace(std::move(*buffer));
            return true;
        }
        // The pieces were parsed in the buffer itself, which the whole parse needs as the file has it.
        if (ok && !text_->Pieces.empty()) {
            Clear();
            ok = ReadDescriptor(fd, buffer, error);
        }
        ok = ok && ParseInto(*document_, std::move(*buffer), text_->Buffer, [&] { return ReadAgain(fd); }, error);
    } catch (...) {
        ok = false;
        error = "nedostatek paměti";
    }
    if (!ok) {
        Clear();
        loadError_ = std::move(error);
    }
    return ok;
}

bool TXmlDocument::ParsePieces(char* text, size_t size, std::string_view childTag, const TPieceSplit& split) {
    const std::string_view bytes(text, size);
    const unsigned threads = split.Threads > 0 ? split.Threads : ParallelThreads();
    const size_t minBytes = std::max<size_t>(split.MinPieceBytes, 1);
    if (threads < 2 || size / 2 < minBytes) return false;
    if (HasWideOrMarkedEncoding(bytes) || !IsUtf8Name(DeclaredEncoding(bytes))) return false;
    // 1. The root's children lie between the end of its start tag and the last end tag.
    const size_t open = RootStart(bytes);
    const size_t body = open == std::string_view::npos ? open : StartTagEnd(bytes, open);
    const size_t close = bytes.rfind("</");
    if (body == std::string_view::npos || close == std::string_view::npos || close < body) return false;
    // 2. The cuts, each just before a child of the expected tag.
    const size_t count = std::min<size_t>(threads, (close - body) / minBytes);
    std::vector<size_t> cuts{body};
    for (size_t piece = 1; piece < count; ++piece) {
        const size_t from = std::max(cuts.back() + 1, body + (close - body) / count * piece);
        const size_t cut = ChildStart(bytes, childTag, from, close);
        if (cut == std::string_view::npos) break;
        cuts.push_back(cut);
    }
    if (cuts.size() < 2) return false;
    cuts.push_back(close);
    // 3. The root without its children, and what stands before and after it, must make a document of its
    // own; a wrong guess at the root's end makes that fail.
    std::string frame(bytes.substr(0, body));
    frame.append(bytes.substr(close));
    if (!document_->load_buffer(frame.data(), frame.size(), kParseOptions, pugi::encoding_utf8) ||
        !document_->document_element() || FirstElementFrom(document_->document_element().first_child())) {
        document_->reset();
        return false;
    }
    // 4. The pieces, in place. A piece cut off inside markup (a comment, a CDATA section, an element the
    // cut was not before the start of) does not parse, and the whole document is parsed instead.
    const size_t pieces = cuts.size() - 1;
    text_->Pieces.resize(pieces);
    for (auto& piece : text_->Pieces) piece = std::make_unique<pugi::xml_document>();
    std::vector<char> parsed(pieces, 0);
    RunInParallel(pieces, [&](size_t piece) {
        char* start = text + cuts[piece];
        const size_t length = cuts[piece + 1] - cuts[piece];
        if (HoldsDocumentType(std::string_view(start, length))) return;
        parsed[piece] = static_cast<bool>(text_->Pieces[piece]->load_buffer_inplace(
            start, length, kParseOptions | pugi::parse_fragment, pugi::encoding_utf8));
    });
    if (std::find(parsed.begin(), parsed.end(), 0) != parsed.end()) {
        document_->reset();
        return false;
    }
    return true;
}

size_t TXmlDocument::PieceCount() const {
    if (!text_->Pieces.empty()) return text_->Pieces.size();
    return document_->document_element() ? 1 : 0;
}

TXmlElement TXmlDocument::FirstOfPiece(size_t piece) const {
    if (!text_->Pieces.empty())
        return TXmlElement(FirstElementFrom(text_->Pieces.at(piece)->first_child()).internal_object());
    if (piece != 0) throw Exception("Dokument XML nemá část " + std::to_string(piece + 1));
    return Root().FirstChild();
}

TXmlElement TXmlDocument::Root() const { return TXmlElement(document_->document_element().internal_object()); }

TXmlElement TXmlDocument::SetRootTag(std::string_view tag) {
    Clear();
    return TXmlElement(document_->append_child(std::string(tag).c_str()).internal_object());
}

void TXmlDocument::WriteToFileDurably(const std::filesystem::path& path) const { WriteDurably(path, path); }

void TXmlDocument::WriteDurably(const std::filesystem::path& path, const std::filesystem::path& target) const {
    TDurableFileWriter file(path, target);
    TDurableXmlWriter writer(file);
    try {
        SaveDocument(*document_, writer);
    } catch (const std::bad_alloc&) {
        RaiseFileSaveError(target, ENOMEM);
    }
    writer.RaiseAnyFailure();
    file.Finish();
}

void TXmlDocument::SaveToFile(const std::filesystem::path& path) const {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    try {
        WriteDurably(temporary, path);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        int error = errno;
        ::unlink(temporary.c_str());
        RaiseFileSaveError(path, error);
    }
    SyncFolderOf(path);
}

std::string TXmlDocument::ToText() const {
    TStringWriter writer;
    SaveDocument(*document_, writer);
    return std::move(writer.text);
}

void TXmlDocument::Clear() {
    loadError_.clear();
    document_->reset();
    text_->Pieces.clear();
    text_->Buffer.reset();
}

void AppendXmlEscaped(std::string& out, std::string_view text) {
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char* replacement = nullptr;
        switch (text[i]) {
            case '&': replacement = "&amp;"; break;
            case '<': replacement = "&lt;"; break;
            case '>': replacement = "&gt;"; break;
            case '\r': replacement = "&#13;"; break;
            default: continue;
        }
        out.append(text, start, i - start);
        out.append(replacement);
        start = i + 1;
    }
    out.append(text, start, text.size() - start);
}

unsigned XmlParseOptions() { return kParseOptions; }

}  // namespace tulma
