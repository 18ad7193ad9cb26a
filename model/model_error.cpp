/*
 * Builds the two error messages from their arguments; for example, index 9 in a list of 8 entries
 * names 9, the list and 8.
 */
#include "model/model_error.h"

ListIndexError::ListIndexError(const char *listName, long long index, long long count)
    : ModelError("List index out of bounds (" + std::to_string(index) + ") in " + listName
                 + " of " + std::to_string(count) + " entries")
{
}

AssignError::AssignError(const char *targetClass, const char *sourceClass)
    : ModelError(std::string("Cannot assign a ") + sourceClass + " to a " + targetClass)
{
}
