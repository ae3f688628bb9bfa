#include "platform/screensaver/LoadableLibraryCheck.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/foundation/FileDescriptor.h"

namespace kit {

namespace {

using Header = ElfW(Ehdr);
using ProgramHeader = ElfW(Phdr);

// What this build's own code is, as an ELF header says it.
constexpr unsigned char thisClass = __ELF_NATIVE_CLASS == 64 ? ELFCLASS64 : ELFCLASS32;
constexpr unsigned char thisByteOrder =
    __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? ELFDATA2LSB : ELFDATA2MSB;
// On another architecture the dynamic loader's own check of the machine remains.
constexpr int thisMachine =
#if defined(__x86_64__)
    EM_X86_64;
#elif defined(__i386__)
    EM_386;
#elif defined(__aarch64__)
    EM_AARCH64;
#elif defined(__arm__)
    EM_ARM;
#elif defined(__powerpc64__)
    EM_PPC64;
#elif defined(__s390__)
    EM_S390;
#elif defined(__mips__)
    EM_MIPS;
#elif defined(__riscv)
    EM_RISCV;
#else
    EM_NONE;
#endif

/// Reads exactly `size` bytes at `offset`; false on an error or an early end.
bool readAt(int fd, void* buffer, std::size_t size, std::uint64_t offset) {
    auto* bytes = static_cast<unsigned char*>(buffer);
    while (size > 0) {
        const ssize_t got = pread(fd, bytes, size, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        bytes += got;
        size -= static_cast<std::size_t>(got);
        offset += static_cast<std::uint64_t>(got);
    }
    return true;
}

/// Whether [offset, offset + length) lies within a file of `size` bytes, without overflow.
bool within(std::uint64_t offset, std::uint64_t length, std::uint64_t size) {
    return offset <= size && length <= size - offset;
}

std::string bits(unsigned char elfClass) {
    return elfClass == ELFCLASS64 ? "64-bit" : elfClass == ELFCLASS32 ? "32-bit" : "unknown-class";
}

/// The header's faults, or nothing: `file` names the file in the message.
Result<void> checkHeader(const Header& header, const std::string& file) {
    const unsigned char* ident = header.e_ident;
    if (std::memcmp(ident, ELFMAG, SELFMAG) != 0) return Error{file + ": not an ELF file"};
    if (ident[EI_CLASS] != thisClass) {
        return Error{file + ": a " + bits(ident[EI_CLASS]) + " ELF file; this host loads " +
                     bits(thisClass) + " ones"};
    }
    if (ident[EI_DATA] != thisByteOrder || ident[EI_VERSION] != EV_CURRENT) {
        return Error{file + ": an ELF file of another byte order or version"};
    }
    if (header.e_type != ET_DYN) return Error{file + ": an ELF file but no shared library"};
    if (thisMachine != EM_NONE && header.e_machine != thisMachine) {
        return Error{file + ": built for another machine (ELF machine " +
                     std::to_string(header.e_machine) + ", this host's is " +
                     std::to_string(thisMachine) + ")"};
    }
    if (header.e_phentsize != sizeof(ProgramHeader) || header.e_phnum == 0 ||
        header.e_phnum == PN_XNUM) {
        return Error{file + ": malformed ELF program headers"};
    }
    return {};
}

}  // namespace

Result<void> checkLoadableLibrary(const std::filesystem::path& path) {
    const std::string file = path.string();
    // Non-blocking, so that opening a FIFO returns at once; reads below go to a regular file
    // only, where the flag changes nothing.
    const FileDescriptor fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) return Error{file + ": cannot be opened: " + std::strerror(errno)};
    struct stat status {};
    if (fstat(fd.get(), &status) != 0) {
        return Error{file + ": cannot be examined: " + std::strerror(errno)};
    }
    if (!S_ISREG(status.st_mode)) return Error{file + ": not a regular file"};
    const auto size = static_cast<std::uint64_t>(status.st_size);

    Header header{};
    if (size < sizeof header || !readAt(fd.get(), &header, sizeof header, 0)) {
        return Error{file + ": not an ELF file"};
    }
    if (Result<void> checked = checkHeader(header, file); !checked) return checked;

    const std::uint64_t tableSize = std::uint64_t{header.e_phnum} * sizeof(ProgramHeader);
    const std::string truncated =
        file + ": truncated: its " + std::to_string(size) + " bytes end before ";
    std::vector<ProgramHeader> programHeaders(header.e_phnum);
    if (!within(header.e_phoff, tableSize, size) ||
        !readAt(fd.get(), programHeaders.data(), tableSize, header.e_phoff)) {
        return Error{truncated + "its program headers do"};
    }
    bool loadable = false;
    for (const ProgramHeader& segment : programHeaders) {
        if (segment.p_type != PT_LOAD) continue;
        loadable = true;
        if (!within(segment.p_offset, segment.p_filesz, size)) {
            return Error{truncated + "a loadable segment does (" +
                         std::to_string(segment.p_filesz) + " bytes from byte " +
                         std::to_string(segment.p_offset) + ")"};
        }
    }
    if (!loadable) return Error{file + ": an ELF file with no loadable segment"};
    return {};
}

}  // namespace kit
