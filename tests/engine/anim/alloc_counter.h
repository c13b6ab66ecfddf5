#pragma once
// Counts the allocations of the whole test program between Start and Stop (global operator new
// is replaced for that; it lives in a file of its own so no other code inlines it).
namespace eng::test {

bool CanCountAllocations();  // not under AddressSanitizer, which owns operator new there
void StartCountingAllocations();
long StopCountingAllocations();  // how many happened since Start

}  // namespace eng::test
