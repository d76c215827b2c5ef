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
#include <exception>
#include <functional>
#include <optional>
#include <pugixml.hpp>
#include <system_error>
#include <utility>

#include "foundation/u_Exceptions.h"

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

bool TXmlDocument::LoadFromDescriptor(int fd) {
    Clear();
    bool ok = false;
    std::string error;
    try {
        struct stat info {};
        if (::fstat(fd, &info) != 0) {
            error = SystemErrorText(errno);
        } else if (S_ISDIR(info.st_mode)) {
            error = "je to adresář, ne soubor";
        } else if (!S_ISREG(info.st_mode)) {
            error = "není obyčejný soubor";
        } else {
            // Read straight into the buffer the parser works in, so a large table file is held only once.
            TParserBuffer buffer(static_cast<size_t>(info.st_size));
            size_t filled = 0;
            ok = true;
            while (filled < buffer.Size()) {
                ssize_t got = ::pread(fd, buffer.Data() + filled, buffer.Size() - filled, static_cast<off_t>(filled));
                if (got < 0 && errno == EINTR) continue;
                if (got < 0) {
                    error = SystemErrorText(errno);
                    ok = false;
                }
                if (got <= 0) break;
                filled += static_cast<size_t>(got);
            }
            buffer.SetSize(filled);
            ok = ok && ParseInto(*document_, std::move(buffer), text_->Buffer, [&] { return ReadAgain(fd); }, error);
        }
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

}  // namespace tulma
