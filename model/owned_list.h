#pragma once

// A list that owns its entries: adding takes ownership, deleting and clearing
// free. An index outside the list is a caller's fault and raises
// ListIndexError instead of reading past the end.

#include "model/model_error.h"

#include <memory>
#include <utility>
#include <vector>

template <class T>
class OwnedList
{
public:
    explicit OwnedList(const char *name) : m_name(name) {}
    OwnedList(const OwnedList &) = delete;
    OwnedList &operator=(const OwnedList &) = delete;

    int count() const { return static_cast<int>(m_items.size()); }

    T &at(int index)
    {
        check(index);
        return *m_items[static_cast<std::size_t>(index)];
    }
    const T &at(int index) const
    {
        check(index);
        return *m_items[static_cast<std::size_t>(index)];
    }

    T &add(std::unique_ptr<T> entry)
    {
        if (!entry)
            throw ModelError(std::string("No entry given to add to ") + m_name);
        m_items.push_back(std::move(entry));
        return *m_items.back();
    }

    void remove(int index)
    {
        check(index);
        m_items.erase(m_items.begin() + index);
    }

    void clear() { m_items.clear(); }

    void swap(OwnedList &other) noexcept { m_items.swap(other.m_items); }

    // Replaces the entries by copies of source's, in source's order. The
    // copies are made first, so a failure leaves this list as it was, and a
    // list assigned from itself keeps its entries.
    void assignFrom(const OwnedList &source)
    {
        std::vector<std::unique_ptr<T>> copies;
        copies.reserve(source.m_items.size());
        for (const auto &entry : source.m_items) {
            auto copy = std::make_unique<T>();
            copy->Assign(*entry);
            copies.push_back(std::move(copy));
        }
        m_items.swap(copies);
    }

    bool operator==(const OwnedList &other) const
    {
        if (m_items.size() != other.m_items.size())
            return false;
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            if (!(*m_items[i] == *other.m_items[i]))
                return false;
        }
        return true;
    }

private:
    void check(int index) const
    {
        if (index < 0 || index >= count())
            throw ListIndexError(m_name, index, count());
    }

    std::vector<std::unique_ptr<T>> m_items;
    const char *m_name;
};
