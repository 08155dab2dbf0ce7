/*
 * The add-in object the host talks to. Start-up makes a PerformerDesktop, loads the built-in texts
 * and registers each methodTable row as a host method whose callback dispatches to a Velmora
 * handler. Handlers read ids and texts from the host's variant records, call the performer and
 * fill the records. SetParameter routes a setting name through a map, filled once, to a setter
 * that writes into the performer's settings, which later Open, DeviceTest and output calls read.
 * Start-up, shut-down and destruction hold driverMutex while they make or delete the performer.
 */
#include "Velmora/Velmora.h"

#include "Velmora/IPerformerBase.h"
#include "Velmora/Localization.h"
#include "Velmora/PSettingsBuilder.h"
#include "Velmora/PerformerDesktop.h"
#include "Velmora/Size.h"

#include "layer/HostValues.h"
#include "layer/PMethod.h"
#include "layer/PMethodSemantic.h"
#include "layer/PSemanticEntry.h"
#include "layer/PTranslation.h"

#include "PSerialPort/PSerialPort.h"

#include "core/PFailure.h"
#include "core/PLocale.h"
#include "core/PVariant.h"

#include <cstdint>
#include <functional>
#include <map>

// Held by start-up, shut-down and the destructor while they make or delete the performer. It has
// external linkage, so other files can name it.
std::mutex driverMutex;
// The same name twice: wide for the object's own uses, UTF-16 for the list GetClassNames returns.
const wchar_t componentClassName[] = L"CustomerDisplayTarn";
const char16_t classNameList[] = u"CustomerDisplayTarn";

class VelmoraPrivate
{
public:
    typedef std::function<bool(_tVariant* value)> Setter;

    // Setting name -> setter; filled once, by the first start-up.
    std::map<std::wstring, Setter> setters;
    // Made by start-up, deleted by shut-down (or with the object).
    IPerformerBase* performer = nullptr;
};

namespace
{

// Used both as the code that every reportError call here carries and as the Int32 that
// GetDescription writes into its fourth parameter.
const unsigned short reportCode = 1003;
const wchar_t versionText[] = L"3.0.1.6";
// GetAdditionalActions answers this document, whose Actions list is empty.
const wchar_t additionalActions[] = L"<?xml version=\"1.0\" encoding=\"UTF-8\"?><Actions></Actions>";

// The shape that every host method handler shares, so one table can point to all of them.
typedef bool (Velmora::*Handler)(_tVariant* result, _tVariant* params, long count, IMemoryManager* manager);

// The most parameters of a method: GetDescription's seven.
const int maxParameters = 7;

// Entries of parameterTypes past parameterCount are zero-filled and never read.
struct MethodRow
{
    const char* name;
    const char* localName;
    int parameterCount;
    unsigned short parameterTypes[maxParameters];
    unsigned short resultType;
    Handler handler;
};

// In index order. Constant data: the callbacks keep pointers to these rows,
// which hold for every call while the library is loaded, also from a host's
// exit-time destructors.
const MethodRow methodTable[] = {
    {"Version", "ПолучитьНомерВерсии", 0, {}, HostType::WideText, &Velmora::version},
    {"GetLastError", "ПолучитьОшибку", 1, {HostType::WideText}, HostType::ErrorCode, &Velmora::getLastError},
    {"GetDescription", "ПолучитьОписание", 7,
     {HostType::WideText, HostType::WideText, HostType::Int32, HostType::Bool, HostType::Bool,
      HostType::WideText, HostType::WideText},
     HostType::Bool, &Velmora::getDescription},
    {"GetParameters", "ПолучитьПараметры", 1, {HostType::WideText}, HostType::Bool, &Velmora::getParameters},
    {"SetParameter", "УстановитьПараметр", 2,
     {HostType::WideText, HostType::Any}, HostType::Bool, &Velmora::setParameter},
    {"Open", "Подключить", 1, {HostType::WideText}, HostType::Bool, &Velmora::open},
    {"Close", "Отключить", 1, {HostType::WideText}, HostType::Bool, &Velmora::close},
    {"DeviceTest", "ТестУстройства", 2,
     {HostType::WideText, HostType::WideText}, HostType::Bool, &Velmora::deviceTest},
    {"GetAdditionalActions", "ПолучитьДополнительныеДействия", 1,
     {HostType::WideText}, HostType::Bool, &Velmora::getAdditionalActions},
    {"DoAdditionalAction", "ВыполнитьДополнительноеДействие", 0,
     {}, HostType::Bool, &Velmora::doAdditionalAction},
    {"StringOutputOnCustomerDisplay", "ВывестиСтрокуНаДисплейПокупателя", 2,
     {HostType::WideText, HostType::WideText}, HostType::Bool, &Velmora::stringOutput},
    {"ClearCustomerDisplay", "ОчиститьДисплейПокупателя", 1,
     {HostType::WideText}, HostType::Bool, &Velmora::clearDisplay},
    {"GetOutputOptions", "ПолучитьПараметрыВывода", 3,
     {HostType::WideText, HostType::Int32, HostType::Int32}, HostType::Bool, &Velmora::getOutputOptions},
};

PString text(const char* sid)
{
    return translate(PString(sid), PString());
}

std::wstring wideText(const char* sid)
{
    return text(sid).toStdWString();
}

// A host text record read by its pointer and length (0: up to the
// terminator). Only a wide-text record with a pointer is read.
bool readHostText(const _tVariant* value, std::wstring* out)
{
    if (!value || value->type != HostType::WideText || !value->block.data)
        return false;
    *out = fromHostString(static_cast<const char16_t*>(value->block.data),
                          static_cast<int>(value->block.length));
    return true;
}

bool setInteger(_tVariant* value, int number, unsigned short type)
{
    // Widened through int64_t so that a negative number keeps its sign: -1 becomes all 64 bits
    // set, not 0xFFFFFFFF.
    return setTypedValue(value, static_cast<uint64_t>(static_cast<int64_t>(number)), type);
}

// A text for the host in `value`. When the host's memory manager refuses
// it, the record is left cleared and the call fails: the host is never told
// of a success that it has no text for. Handlers write their result after
// their texts, so a failed call leaves the result record as it was passed.
void putText(_tVariant* value, const std::wstring& text, IMemoryManager* manager)
{
    setWString(value, text, manager);
    // The check needs both a record and a manager; without a manager nothing is thrown.
    if (value && manager && value->type != HostType::WideText)
        raiseError(1, PString("Host memory refused"));
}

PString idOf(const _tVariant* value)
{
    return PString(getWString(value));
}

} // namespace

Velmora::Velmora()
    : PlatformNativeBase(PString(componentClassName))
    , d(new VelmoraPrivate)
{
}

Velmora::~Velmora()
{
    // The host normally shut the object down already; a performer left by
    // a missing shut-down is deleted here, closing its devices.
    std::lock_guard<std::mutex> lock(driverMutex);
    deletePerformer();
}

bool Velmora::startUp(HostConnection* connection)
{
    std::lock_guard<std::mutex> lock(driverMutex);
    // Every step runs inside captureError. Any failure is reported under the class name and
    // start-up answers false, leaving in place whatever steps had already run.
    const PError failure = captureError([&] {
        PlatformNativeBase::startUp(connection);
        // A repeated start-up replaces the performer: the earlier one and
        // its open devices go first.
        deletePerformer();
        // Starts with the default settings until SetParameter changes them.
        d->performer = new PerformerDesktop();
        loadLocalization();
        registerMethods();
        initSetters();
    });
    if (failure.code() != 0) {
        reportError(reportCode, PString(componentClassName), failure);
        return false;
    }
    return true;
}

void Velmora::shutDown()
{
    std::lock_guard<std::mutex> lock(driverMutex);
    // Deleting the performer closes its devices. The setter map stays for a later start-up.
    deletePerformer();
}

bool Velmora::extensionName(char16_t** name)
{
    // Needs the host's memory manager. A failed allocation answers false.
    if (!memoryManager || !name)
        return false;
    *name = allocHostString(memoryManager, componentClassName);
    return *name != nullptr;
}

void Velmora::applyLocale(const char16_t* locale)
{
    if (!locale)
        return;
    // Nothing to report: the language simply stays as it was.
    captureError([&] { setCurrentLanguage(PLocale::fromName(PString(fromHostString(locale, 0)))); });
}

void Velmora::loadLocalization()
{
    PError error;
    // Errors come back in `error` and are reported, not thrown, so start-up goes on.
    threadTranslation().load(localizationXml(), &error);
    if (error.code() != 0)
        reportError(reportCode, PString(componentClassName), error);
}

void Velmora::registerMethods()
{
    for (const MethodRow& row : methodTable) {
        std::vector<PSemanticEntry> parameters;
        // A row's parameter entries come from its first parameterCount types. The result entry
        // uses the row's resultType.
        for (int i = 0; i < row.parameterCount; ++i)
            parameters.push_back(PSemanticEntry(row.parameterTypes[i], false, PVariant()));
        const PMethodSemantic semantic(parameters, PSemanticEntry(row.resultType, true, PVariant()));
        // Two pointers: small enough for the callback to be copied without
        // an allocation, as it is for every call.
        const MethodRow* const method = &row;
        const PMethodCallback callback = [this, method](_tVariant* result, _tVariant* params, long count,
                                                        IMemoryManager* manager) {
            // Calls the row's member handler on this object, and the callback answers what the
            // handler answers.
            return (this->*(method->handler))(result, params, count, manager);
        };
        addMethod(PMethod(PString(row.name), semantic, callback), PString(row.localName));
    }
}

void Velmora::initSetters()
{
    // A repeated start-up keeps the first map, whose lambdas already point at this object.
    if (!d->setters.empty())
        return;
    typedef bool (Velmora::*SetterMember)(_tVariant* value);
    const std::pair<const wchar_t*, SetterMember> bindings[] = {
        {L"Port", &Velmora::setPort},
        {L"Parity", &Velmora::setParity},
        {L"Speed", &Velmora::setSpeed},
        {L"StopBits", &Velmora::setStopBits},
        {L"CommandSet", &Velmora::setCommandSet},
        {L"CodeSet", &Velmora::setCodeSet},
        {L"DisplaySize", &Velmora::setDisplaySize},
        {L"EquipmentType", &Velmora::setEquipmentType},
    };
    for (const auto& binding : bindings) {
        const SetterMember member = binding.second;
        // Each entry captures this and its member pointer, so a name lookup calls the member
        // directly.
        d->setters[binding.first] = [this, member](_tVariant* value) { return (this->*member)(value); };
    }
}

// Builds one page with two groups: communication (Port, Parity, Speed, StopBits) and display
// (CommandSet, CodeSet, DisplaySize).
PString Velmora::parametersDocument(const std::vector<std::string>& ports)
{
    typedef std::vector<PSettingsChoice> Choices;
    const auto choice = [](const char* value, const PString& caption) {
        return PSettingsChoice(PString(value), caption);
    };

    PSettingsBuilder builder;
    builder.addPage(text("VK_CD_SID_SETTINGS_PAGE_CAPTION_ID"));
    builder.addGroup(text("VK_CD_SID_SETTINGS_GROUP_CP_CAPTION_ID"));

    Choices portChoices;
    for (const std::string& port : ports)
        portChoices.push_back(PSettingsChoice(PString(port), PString(port)));
    // When no ports are found, the port has an empty default and no choices.
    const PString portDefault = ports.empty() ? PString() : PString(ports.front());
    builder.addParameter(PString("Port"), text("VK_CD_SID_SETTINGS_PARAMETER_PORT_ID"), PSettingsBuilder::String,
                         portDefault, portChoices);
    builder.addParameter(PString("Parity"), text("VK_CD_SID_SETTINGS_PARAMETER_PARITY_ID"),
                         PSettingsBuilder::Number, PString("2"),
                         Choices{choice("0", text("VK_CD_SID_SETTINGS_PARAMETER_PARITY_NO_ID")),
                                 choice("1", text("VK_CD_SID_SETTINGS_PARAMETER_PARITY_ODD_ID")),
                                 choice("2", text("VK_CD_SID_SETTINGS_PARAMETER_PARITY_EVEN_ID"))});
    Choices speeds;
    for (const char* speed : {"2400", "4800", "9600", "14400", "19200"})
        speeds.push_back(choice(speed, PString(speed)));
    builder.addParameter(PString("Speed"), text("VK_CD_SID_SETTINGS_PARAMETER_SPEED_ID"), PSettingsBuilder::Number,
                         PString("9600"), speeds);
    // Only one and two stop bits are offered, as 0 and 2. The value 1 is accepted by the performer
    // but not listed.
    builder.addParameter(PString("StopBits"), text("VK_CD_SID_SETTINGS_PARAMETER_STOPBITS_ID"),
                         PSettingsBuilder::Number, PString("0"),
                         Choices{choice("0", PString("1")), choice("2", PString("2"))});

    builder.addGroup(text("VK_CD_SID_SETTINGS_GROUP_DP_CAPTION_ID"));
    // Defaults 1 here and 866 below are the same values PerformerBase starts with.
    builder.addParameter(PString("CommandSet"), text("VK_CD_SID_SETTINGS_PARAMETER_COMMANDSET_ID"),
                         PSettingsBuilder::Number, PString("1"),
                         Choices{choice("0", PString("Firich/CD5220")), choice("1", PString("Epson")),
                                 choice("2", PString("DSP800"))});
    builder.addParameter(PString("CodeSet"), text("VK_CD_SID_SETTINGS_PARAMETER_ENCODING_ID"),
                         PSettingsBuilder::Number, PString("866"),
                         Choices{choice("866", PString("CP866")), choice("1251", PString("CP1251")),
                                 choice("511258", PString("VILAT"))});
    builder.addParameter(PString("DisplaySize"), text("VK_CD_SID_SETTINGS_PARAMETER_DISPLAY_SIZE_ID"),
                         PSettingsBuilder::Number, PString("0"),
                         Choices{choice("0", PString("20x2")), choice("1", PString("22x2")),
                                 choice("2", PString("16x2")), choice("3", PString("26x2"))});
    return builder.toString("UTF-8");
}

bool Velmora::version(_tVariant* result, _tVariant* /*params*/, long /*count*/, IMemoryManager* manager)
{
    putText(result, versionText, manager);
    return true;
}

bool Velmora::getLastError(_tVariant* result, _tVariant* params, long /*count*/, IMemoryManager* manager)
{
    const PError error = lastError();
    // The message goes into the first parameter and the code into the result, after the text.
    putText(&params[0], error.message().toStdWString(), manager);
    setInteger(result, error.code(), HostType::ErrorCode);
    return true;
}

bool Velmora::getDescription(_tVariant* result, _tVariant* params, long /*count*/, IMemoryManager* manager)
{
    // Parameters 0 to 2 get translated texts, 3 gets reportCode, 4 and 5 get fixed false and true,
    // and 6 gets an empty text.
    putText(&params[0], wideText("VK_CD_SID_DESCRIPTION_NAME_ID"), manager);
    putText(&params[1], wideText("VK_CD_SID_DESCRIPTION_DESC_ID"), manager);
    putText(&params[2], wideText("VK_CD_SID_DESCRIPTION_EQUIP_ID"), manager);
    setInteger(&params[3], reportCode, HostType::Int32);
    setBool(&params[4], false);
    setBool(&params[5], true);
    putText(&params[6], std::wstring(), manager);
    setBool(result, true);
    return true;
}

bool Velmora::getParameters(_tVariant* result, _tVariant* params, long /*count*/, IMemoryManager* manager)
{
    // Ports are listed anew on every call, so the choices follow the ports present now.
    putText(&params[0], parametersDocument(PSerialPort::availablePorts()).toStdWString(), manager);
    setBool(result, true);
    return true;
}

bool Velmora::setParameter(_tVariant* result, _tVariant* params, long /*count*/, IMemoryManager* /*manager*/)
{
    bool answer = false;
    std::wstring name;
    // A name that is not wide text, or is not in the setter map, answers false in the result,
    // while the call itself still succeeds.
    if (readHostText(&params[0], &name)) {
        const auto found = d->setters.find(name);
        if (found != d->setters.end())
            answer = found->second(&params[1]);
    }
    setBool(result, answer);
    return true;
}

bool Velmora::open(_tVariant* result, _tVariant* params, long /*count*/, IMemoryManager* manager)
{
    PString id;
    // The id is written only when openDevice succeeded.
    if (performer()->openDevice(&id)) {
        // A device whose id the host cannot get could never be closed by it.
        try {
            putText(&params[0], id.toStdWString(), manager);
        } catch (...) {
            performer()->closeDevice(id);
            throw;
        }
    }
    setBool(result, true);
    return true;
}

bool Velmora::close(_tVariant* result, _tVariant* params, long /*count*/, IMemoryManager* /*manager*/)
{
    // closeDevice ignores an unknown id, so Close answers true for it too.
    performer()->closeDevice(idOf(&params[0]));
    setBool(result, true);
    return true;
}

bool Velmora::deviceTest(_tVariant* result, _tVariant* params, long /*count*/, IMemoryManager* manager)
{
    // performer() is called inside captureError, so a driver that is not started fails the test
    // and is reported instead of throwing.
    const PError error = captureError([&] { performer()->testDevice(nullptr); },
                                      "Unexpected error on method open");
    const bool passed = error.code() == 0;
    if (!passed)
        reportError(reportCode, PString(componentClassName), error);
    // The texts are written before the result, and the call's own answer is the test's outcome.
    putText(&params[0], passed ? L"Test passed" : L"Test failed", manager);
    putText(&params[1], L" ", manager);
    setBool(result, passed);
    return passed;
}

bool Velmora::getAdditionalActions(_tVariant* result, _tVariant* params, long /*count*/, IMemoryManager* manager)
{
    putText(&params[0], additionalActions, manager);
    setBool(result, true);
    return true;
}

bool Velmora::doAdditionalAction(_tVariant* /*result*/, _tVariant* /*params*/, long /*count*/,
                                 IMemoryManager* /*manager*/)
{
    // Nothing to do: the result record is left as the host passed it.
    return true;
}

bool Velmora::stringOutput(_tVariant* result, _tVariant* params, long /*count*/, IMemoryManager* /*manager*/)
{
    // performer() runs outside any guard here, so a driver that is not started throws out of the
    // handler.
    performer()->showText(idOf(&params[0]), PString(getWString(&params[1])));
    setBool(result, true);
    return true;
}

bool Velmora::clearDisplay(_tVariant* result, _tVariant* params, long /*count*/, IMemoryManager* /*manager*/)
{
    performer()->clear(idOf(&params[0]));
    setBool(result, true);
    return true;
}

bool Velmora::getOutputOptions(_tVariant* result, _tVariant* params, long /*count*/, IMemoryManager* /*manager*/)
{
    // Stays {0, 0} unless displaySize fills it from the device.
    Size size(0, 0);
    performer()->displaySize(idOf(&params[0]), &size);
    setInteger(&params[1], size.columns, HostType::Int32);
    setInteger(&params[2], size.rows, HostType::Int32);
    setBool(result, true);
    return true;
}

bool Velmora::setPort(_tVariant* value)
{
    // desktop() is called first, so each setter throws on a driver that is not started, even for a
    // null value.
    PerformerDesktop* target = desktop();
    // A value that is not a wide text with a pointer is ignored.
    std::wstring name;
    if (readHostText(value, &name))
        target->setPort(PString(name));
    return true;
}

bool Velmora::setParity(_tVariant* value)
{
    PerformerDesktop* target = desktop();
    if (value)
        target->setParity(value->int32Value);
    return true;
}

bool Velmora::setSpeed(_tVariant* value)
{
    PerformerDesktop* target = desktop();
    if (value)
        target->setBaudRate(value->int32Value);
    return true;
}

bool Velmora::setStopBits(_tVariant* value)
{
    PerformerDesktop* target = desktop();
    if (value)
        target->setStopBits(value->int32Value);
    return true;
}

bool Velmora::setCommandSet(_tVariant* value)
{
    PerformerBase* target = desktop();
    if (value)
        target->setCommandSet(value->int32Value);
    return true;
}

bool Velmora::setCodeSet(_tVariant* value)
{
    PerformerBase* target = desktop();
    if (value)
        target->setCodeSet(value->int32Value);
    return true;
}

bool Velmora::setDisplaySize(_tVariant* value)
{
    PerformerBase* target = desktop();
    if (!value)
        return true;
    // An unknown value throws PError 100 out of SetParameter. Example: 2 gives 16 columns, so the
    // stored size becomes 16x2.
    const Size chosen = displaySizeOfSetting(value->int32Value);
    Size size = target->displaySize();
    size.columns = chosen.columns;
    size.rows = 2;
    target->setDisplaySize(size);
    return true;
}

bool Velmora::setEquipmentType(_tVariant* /*value*/)
{
    // The value is accepted and ignored.
    return true;
}

IPerformerBase* Velmora::performer() const
{
    // Any call before start-up, or after shut-down, is PError 1.
    if (!d->performer)
        raiseError(1, PString("Driver is not started"));
    return d->performer;
}

PerformerDesktop* Velmora::desktop() const
{
    // Start-up only makes a PerformerDesktop. The null check covers a performer of any other kind.
    PerformerDesktop* result = dynamic_cast<PerformerDesktop*>(performer());
    if (!result)
        raiseError(1, PString("Driver is not started"));
    return result;
}

void Velmora::deletePerformer()
{
    IPerformerBase* old = d->performer;
    // Cleared before the delete, so a second call finds nothing to delete and nothing reaches the
    // dying performer through d.
    d->performer = nullptr;
    delete old;
}
