#pragma once
// Reading a whole file that comes from outside (a level, a script, a settings file) with a
// bound on its size, so a stray huge file, a device or a pipe cannot stall or exhaust us.
#include <cstddef>
#include <optional>
#include <string>

namespace pf {

// The text of the regular file `file`, at most `maxBytes` long. A folder, a device or a pipe
// is refused before it is opened (opening a pipe would wait for a writer), a larger file
// before it is read. On a refusal `why` (if given) says which in a few words:
// "no such file", "is a folder, not a file", "is not a regular file",
// "N bytes, more than the M it may hold", "cannot read: ...".
std::optional<std::string> ReadFileText(const std::string& file, size_t maxBytes, std::string* why);

// The rest of an open descriptor of any kind (standard input may be a pipe or a terminal),
// stopping with a refusal once it holds more than `maxBytes`.
std::optional<std::string> ReadAllText(int fd, size_t maxBytes, std::string* why);

}  // namespace pf
