#pragma once
// How the program's hash tables hash their keys.

namespace tv {

// Gives every hash table made from now on Qt's deterministic seed. With the random seed
// of a process Qt hashes texts with SipHash, which on the short texts every table of the
// program is keyed by (drawing numbers, names, formulas, quantities) costs about twenty
// times the hash it takes with the deterministic seed; the tables hold nothing an
// outsider chooses in order to collide them. main() calls it before anything else.
void UseDeterministicHashing();

} // namespace tv
