#pragma once

#include <cstddef>
#include <cstdint>

namespace zeblo_fuzz {

// Runs one input against the suite database stand-in as a workstation's statements would
// reach it: the bytes are read as UTF-8 statements separated by NUL bytes; each is translated
// from the Oracle dialect, prepared, given a value for every parameter it names, run, and
// its rows read. The database refusing a statement is the expected answer to most inputs;
// anything else (a crash, a sanitizer finding, a hang) is a fault. The database is made once
// per process; each input runs in a transaction that is rolled back.
void runDialectInput(const std::uint8_t* data, std::size_t size);

} // namespace zeblo_fuzz
