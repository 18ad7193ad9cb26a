#pragma once

// Base of the data-model classes that copy themselves with Assign.

class TPersistent
{
public:
    virtual ~TPersistent() = default;

    // Copies Source into this object. Each class accepts a source of its own
    // class and hands anything else here, where it is refused with an
    // AssignError and nothing changes.
    virtual void Assign(const TPersistent &Source);

    virtual const char *ClassName() const = 0;

protected:
    TPersistent() = default;
    TPersistent(const TPersistent &) = default;
    TPersistent &operator=(const TPersistent &) = default;
};
