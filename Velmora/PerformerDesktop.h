#ifndef PERFORMERDESKTOP_H
#define PERFORMERDESKTOP_H

#include "Velmora/PerformerBase.h"

#include <cstdint>
#include <memory>
#include <string>

class IProtocolBase;
class PString;
class PerformerDesktopPrivate;

// Opens displays on serial ports from the current settings and keeps them by
// device id ("cdd#1", "cdd#2", ...; an id is never handed out twice) until
// they are closed or the performer goes.
class PerformerDesktop : public PerformerBase
{
public:
    PerformerDesktop();
    // Closes and deletes every open device, in id order.
    ~PerformerDesktop() override;

    using PerformerBase::displaySize;

    bool setPort(const PString& name);
    bool setBaudRate(int baudRate);
    // 0 none, 1 odd, 2 even; another value is refused and not stored.
    bool setParity(int parity);
    // 0 one, 1 one and a half, 2 two; another value is refused and not stored.
    bool setStopBits(int stopBits);
    bool setDataBits(uint8_t dataBits);

    bool openDevice(PString* id) override;
    bool closeDevice(const PString& id) override;
    bool testDevice(void* reserved) override;
    bool showText(const PString& id, const PString& text) override;
    bool clear(const PString& id) override;
    bool displaySize(const PString& id, Size* size) override;

    // 0 Firich, 1 Epson, 2 DSP800, else null. The caller owns the result.
    static IProtocolBase* createCommandSet(int commandSet);
    // The text split at line feeds, each line cut to the columns, at most
    // `rows` lines. Throws PError 1 when no line is kept (0 rows).
    static std::wstring fitTextToDisplay(const std::wstring& text, const Size& size);

private:
    std::unique_ptr<PerformerDesktopPrivate> d;
};

#endif // PERFORMERDESKTOP_H
