#ifndef PERFORMERBASE_H
#define PERFORMERBASE_H

#include "Velmora/IPerformerBase.h"
#include "Velmora/Size.h"

#include <memory>

class PerformerBasePrivate;

// The settings every performer keeps: display size, command set and code set.
// The device operations stay abstract.
class PerformerBase : public IPerformerBase
{
public:
    PerformerBase();
    ~PerformerBase() override;

    PerformerBase(const PerformerBase&) = delete;
    PerformerBase& operator=(const PerformerBase&) = delete;

    using IPerformerBase::displaySize;

    // 0 Firich, 1 Epson, 2 DSP800; 1 until set.
    int commandSet() const;
    // A code-set id of PEncodingFactory; 866 until set.
    int codeSet() const;
    // {0, 0} until set.
    const Size& displaySize() const;

    void setCommandSet(int commandSet);
    void setCodeSet(int codeSet);
    void setDisplaySize(const Size& size);

    Size auxiliarySize() const;
    void setAuxiliarySize(int columns, int rows);

private:
    std::unique_ptr<PerformerBasePrivate> d;
};

#endif // PERFORMERBASE_H
