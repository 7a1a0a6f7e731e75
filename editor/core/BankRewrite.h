#pragma once
// Whole-bank rewrites through the working file: deleting one record and
// grouping the records by theme. The bank is replaced only once the working
// file is completely written and flushed to disk, by a rename over it, so a
// crash or a full disk leaves the bank whole, old or new.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace vornel {

// Writes every record of `bank` except record `skip` (1-based; a number
// past the end skips nothing) into `work`, created empty (any file of that
// name, whatever its letter case, is replaced), then renames it over the
// bank. False, with the bank unchanged and the working file removed, when
// anything failed.
bool deleteRecordThrough(const std::filesystem::path& bank, const std::filesystem::path& work,
                         std::int64_t skip);

// The record numbers (1-based) of a bank whose records have the themes
// `themes` (record 1 first), grouped by theme 0 to 8 with the relative order
// kept, then the records of any other theme value in their order.
std::vector<std::int64_t> themeOrder(const std::vector<std::uint8_t>& themes);

// Writes the records of `bank` in themeOrder into `work`, created empty,
// flushes it and puts it in the bank's place; the working file stays in the
// folder with the same content. False, with the bank unchanged, on failure.
bool reorderThrough(const std::filesystem::path& bank, const std::filesystem::path& work);

}  // namespace vornel
