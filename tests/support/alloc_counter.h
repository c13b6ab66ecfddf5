#pragma once
// Counts the heap allocations of the whole test program, for the tests that pin "nothing once
// warm". Global operator new is replaced for that in alloc_counter.cpp (not under
// AddressSanitizer, which keeps its own books of every allocation: there the count stays 0 and
// CanCountAllocations says so).
namespace eng::test {

bool CanCountAllocations();
long AllocationCount();  // every allocation since the program started
void StartCountingAllocations();
long StopCountingAllocations();  // how many happened since Start

}  // namespace eng::test
