#ifndef VELMORA_H
#define VELMORA_H

#include "layer/PlatformNativeBase.h"

#include "core/PString.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

class IPerformerBase;
class PerformerDesktop;
class VelmoraPrivate;

// Held by the start-up and shut-down of every add-in object of the library.
extern std::mutex driverMutex;
// The class name offered to the host: "CustomerDisplayTarn".
extern const wchar_t componentClassName[];
// The same as host text: the list of classes the library offers.
extern const char16_t classNameList[];

// The driver's add-in object: 13 methods (English and Russian names), eight
// settings, a device performer made at start-up and deleted at shut-down.
class Velmora : public PlatformNativeBase
{
public:
    Velmora();
    ~Velmora() override;

    bool startUp(HostConnection* connection) override;
    void shutDown() override;
    bool extensionName(char16_t** name) override;
    void applyLocale(const char16_t* locale) override;

    void loadLocalization();
    void registerMethods();
    void initSetters();

    // The parameter description document for these port names, with the
    // captions of the calling thread's texts.
    static PString parametersDocument(const std::vector<std::string>& ports);

    // Method handlers.
    bool version(_tVariant* result, _tVariant* params, long count, IMemoryManager* manager);
    bool getLastError(_tVariant* result, _tVariant* params, long count, IMemoryManager* manager);
    bool getDescription(_tVariant* result, _tVariant* params, long count, IMemoryManager* manager);
    bool getParameters(_tVariant* result, _tVariant* params, long count, IMemoryManager* manager);
    bool setParameter(_tVariant* result, _tVariant* params, long count, IMemoryManager* manager);
    bool open(_tVariant* result, _tVariant* params, long count, IMemoryManager* manager);
    bool close(_tVariant* result, _tVariant* params, long count, IMemoryManager* manager);
    bool deviceTest(_tVariant* result, _tVariant* params, long count, IMemoryManager* manager);
    bool getAdditionalActions(_tVariant* result, _tVariant* params, long count, IMemoryManager* manager);
    bool doAdditionalAction(_tVariant* result, _tVariant* params, long count, IMemoryManager* manager);
    bool stringOutput(_tVariant* result, _tVariant* params, long count, IMemoryManager* manager);
    bool clearDisplay(_tVariant* result, _tVariant* params, long count, IMemoryManager* manager);
    bool getOutputOptions(_tVariant* result, _tVariant* params, long count, IMemoryManager* manager);

    // Setting setters; each reads the value record it is given.
    bool setPort(_tVariant* value);
    bool setParity(_tVariant* value);
    bool setSpeed(_tVariant* value);
    bool setStopBits(_tVariant* value);
    bool setCommandSet(_tVariant* value);
    bool setCodeSet(_tVariant* value);
    bool setDisplaySize(_tVariant* value);
    bool setEquipmentType(_tVariant* value);

private:
    Velmora(const Velmora&) = delete;
    Velmora& operator=(const Velmora&) = delete;

    // The performer of the latest start-up; throws when there is none
    // (before start-up or after shut-down).
    IPerformerBase* performer() const;
    PerformerDesktop* desktop() const;
    void deletePerformer();

    std::unique_ptr<VelmoraPrivate> d;
};

#endif // VELMORA_H
