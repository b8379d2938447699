// The hash table's chains kept in step with an index from each name to its
// newest entry. The 997 buckets hold every entered identifier in the order
// the symbol dump walks them; the index finds a name without walking its
// bucket, so that a lookup costs the same however many names are entered.
#pragma once

#include <string_view>

#include "records/identifier.h"

namespace tolvane {

// Empties the buckets and the index.
void clearHashTable();
// The most recently entered identifier of that name still in the table, or
// nil: the first entry of that name in its bucket.
Identifier* newestNamed(std::string_view name);
// Puts the identifier, whose `hash` is set, at the head of its bucket; it
// becomes the newest of its name. Answers the entry of that name that was
// the newest before, or nil.
Identifier* linkIdentifier(Identifier* ident);
// Takes the identifier out of its bucket and out of the entries of its name;
// one that is not in its bucket is left alone.
void unlinkIdentifier(Identifier* ident);

}  // namespace tolvane
