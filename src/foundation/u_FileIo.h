// Low-level file output shared by every unit that writes files itself (log, running token, XML documents,
// commit journal): one place that handles short writes and interrupted system calls.
#pragma once

#include <string_view>

namespace tulma {

// Writes every byte to the open descriptor, retrying short writes and EINTR. Returns 0 on success, else
// the errno of the failing write (the bytes before it may have been written).
int WriteAllToDescriptor(int fd, std::string_view bytes);

}  // namespace tulma
