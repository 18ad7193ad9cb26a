#pragma once

// Errors the data model raises for programming faults of its callers: an
// index outside a list, or a copy between objects of different classes. The
// worker thread catches them and turns them into a job result; they never
// cross a thread or a Qt slot.

#include <stdexcept>
#include <string>

class ModelError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// An indexed read, delete or lookup outside 0 .. count - 1.
class ListIndexError : public ModelError
{
public:
    ListIndexError(const char *listName, long long index, long long count);
};

// Assign from an object of another class.
class AssignError : public ModelError
{
public:
    AssignError(const char *targetClass, const char *sourceClass);
};
