/*
 * Keeps the performer settings behind a private object. Every getter and setter only reads or
 * writes its field, and no value is checked.
 */
#include "Velmora/PerformerBase.h"

class PerformerBasePrivate
{
public:
    Size displaySize;
    Size auxiliarySize;
    int commandSet = 1;
    int codeSet = 866;
};

PerformerBase::PerformerBase()
    : d(new PerformerBasePrivate)
{
}

// Defaulted here, where PerformerBasePrivate is complete, so the unique_ptr can delete it.
PerformerBase::~PerformerBase() = default;

int PerformerBase::commandSet() const
{
    return d->commandSet;
}

int PerformerBase::codeSet() const
{
    return d->codeSet;
}

const Size& PerformerBase::displaySize() const
{
    return d->displaySize;
}

void PerformerBase::setCommandSet(int commandSet)
{
    d->commandSet = commandSet;
}

void PerformerBase::setCodeSet(int codeSet)
{
    d->codeSet = codeSet;
}

void PerformerBase::setDisplaySize(const Size& size)
{
    d->displaySize = size;
}

Size PerformerBase::auxiliarySize() const
{
    return d->auxiliarySize;
}

void PerformerBase::setAuxiliarySize(int columns, int rows)
{
    d->auxiliarySize = Size(columns, rows);
}
