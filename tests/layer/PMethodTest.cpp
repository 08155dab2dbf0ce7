/*
 * Tests PMethod and PProperty. PMethod checks a host call's result record, parameter count and
 * each parameter against its PMethodSemantic before running its callback. PProperty wraps a
 * getter, setter and notifier around a PSemanticEntry that checks written values. Recorder and
 * PropertyProbe capture what the callbacks received, so tests can tell whether and how they ran. A
 * failure lands in the PError passed in or, when none is given, is thrown. The last test makes
 * callbacks replace their own owning object mid-call.
 */
#include "TestHost.h"

#include "layer/PMethod.h"
#include "layer/PProperty.h"

#include "core/PFailure.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <stdexcept>
#include <string>

namespace {

// A record with only its type set, on top of markedRecord(0).
_tVariant typed(unsigned short type)
{
    _tVariant value = markedRecord(0);
    value.type = type;
    return value;
}

// A method whose callback records what it was given.
struct Recorder
{
    int calls = 0;
    // The fields start at values no call would pass: 1 cast to a pointer, and -1. A later check
    // can then tell a forwarded null or zero apart from a field the callback never touched.
    _tVariant* result = reinterpret_cast<_tVariant*>(1);
    _tVariant* params = reinterpret_cast<_tVariant*>(1);
    long count = -1;
    IMemoryManager* manager = nullptr;
    bool answer = true;

    PMethodCallback callback()
    {
        // The lambda holds this, so the Recorder must outlive every call that reaches the
        // callback.
        return [this](_tVariant* r, _tVariant* p, long c, IMemoryManager* m) {
            ++calls;
            result = r;
            params = p;
            count = c;
            manager = m;
            return answer;
        };
    }
};

// All parameters are type 3 and checked. resultType 0 gives a signature without a return value.
PMethodSemantic signature(int parameters, int resultType)
{
    return PMethodSemantic(std::vector<PSemanticEntry>(parameters, PSemanticEntry(3, true, PVariant())),
                           PSemanticEntry(resultType, true, PVariant()));
}

int callCode(const PMethod& method, _tVariant* result, _tVariant* params, long count)
{
    // The 77 preset makes a returned 0 prove that call cleared the error rather than leaving it
    // alone.
    PError error(77, "untouched");
    method.call(result, params, count, &error);
    return error.code();
}

} // namespace

TEST(PMethodCall, ChecksInOrderBeforeTheCallback)
{
    Recorder recorder;
    const PMethod method("M", signature(1, 22), recorder.callback());
    _tVariant result = typed(0);
    _tVariant params[2] = {typed(3), typed(3)};

    // Check order: a null result record for a method with a return value gives 112 first, even
    // though count 5 is also wrong. A wrong count, or null parameters with count 1, gives 113. A
    // parameter of the wrong type gives 103. None of these reach the callback.
    EXPECT_EQ(112, callCode(method, nullptr, params, 5));
    EXPECT_EQ(113, callCode(method, &result, params, 2));
    EXPECT_EQ(113, callCode(method, &result, nullptr, 1));
    params[0] = typed(8);
    EXPECT_EQ(103, callCode(method, &result, params, 1));
    EXPECT_EQ(0, recorder.calls);

    // Type 17 passes for a declared 3 because both sit in the same compatible group. The callback
    // then gets exactly the pointers and count it was called with.
    params[0] = typed(17);
    EXPECT_EQ(0, callCode(method, &result, params, 1));
    EXPECT_EQ(1, recorder.calls);
    EXPECT_EQ(&result, recorder.result);
    EXPECT_EQ(params, recorder.params);
    EXPECT_EQ(1, recorder.count);
}

TEST(PMethodCall, ParameterFailureCarriesTheIndexMessage)
{
    const PMethod method("M", signature(2, 0), Recorder().callback());
    _tVariant params[2] = {typed(3), typed(22)};
    PError error;
    // The message starts with the failing index. The text after it is empty because a plain type
    // mismatch adds no message of its own.
    EXPECT_FALSE(method.call(nullptr, params, 2, &error));
    EXPECT_EQ(103, error.code());
    EXPECT_EQ(PString("Parameter index 1 failed with error: "), error.message());
}

TEST(PMethodCall, NoResultAndNoParameters)
{
    Recorder recorder;
    // With an empty signature, null result and parameter pointers are passed through as null, and
    // a result record is still forwarded even though no return value is declared. A nonzero count
    // with no parameters fails with 113.
    const PMethod method("P", PMethodSemantic(), recorder.callback());
    EXPECT_EQ(0, callCode(method, nullptr, nullptr, 0));
    EXPECT_EQ(nullptr, recorder.result);
    EXPECT_EQ(nullptr, recorder.params);

    _tVariant result = typed(0);
    EXPECT_EQ(0, callCode(method, &result, nullptr, 0));
    EXPECT_EQ(&result, recorder.result);

    EXPECT_EQ(113, callCode(method, nullptr, nullptr, 1));
}

TEST(PMethodCall, MissingCallbackComesAfterTheParameterChecks)
{
    // A missing callback gives 114 only once the parameters pass; a bad parameter still reports
    // 103 first.
    const PMethod noCallback("N", signature(1, 0), PMethodCallback());
    _tVariant params[1] = {typed(3)};
    EXPECT_EQ(114, callCode(noCallback, nullptr, params, 1));
    params[0] = typed(8);
    EXPECT_EQ(103, callCode(noCallback, nullptr, params, 1));
}

TEST(PMethodCall, CallbackAnswerIsIgnoredAndItsFailuresPass)
{
    Recorder recorder;
    // The callback's false answer does not fail the call: call returns true with code 0.
    recorder.answer = false;
    const PMethod quiet("Q", PMethodSemantic(), recorder.callback());
    PError error;
    EXPECT_TRUE(quiet.call(nullptr, nullptr, 0, &error));
    EXPECT_EQ(0, error.code());

    // A PError raised by the callback comes back in error with its code and message. Without an
    // error pointer, the same error is rethrown to the caller.
    const PMethod throwsError("E", PMethodSemantic(), [](_tVariant*, _tVariant*, long, IMemoryManager*) -> bool {
        raiseError(200, "write error");
    });
    EXPECT_FALSE(throwsError.call(nullptr, nullptr, 0, &error));
    EXPECT_EQ(200, error.code());
    EXPECT_EQ(PString("write error"), error.message());
    try {
        throwsError.call(nullptr, nullptr, 0);
        FAIL() << "no throw";
    } catch (const PError& thrown) {
        EXPECT_EQ(200, thrown.code());
    }

    const PMethod throwsOther("O", PMethodSemantic(), [](_tVariant*, _tVariant*, long, IMemoryManager*) -> bool {
        // Any other exception becomes code 1 with an empty message.
        throw std::bad_alloc();
    });
    EXPECT_FALSE(throwsOther.call(nullptr, nullptr, 0, &error));
    EXPECT_EQ(1, error.code());
    EXPECT_EQ(PString(), error.message());
}

TEST(PMethod, ValidityAndMemoryManagerOnACopy)
{
    // A method is valid only with both a nonempty name and a callback.
    EXPECT_FALSE(PMethod().isValid());
    EXPECT_FALSE(PMethod("", PMethodSemantic(), Recorder().callback()).isValid());
    EXPECT_FALSE(PMethod("X", PMethodSemantic(), PMethodCallback()).isValid());

    Recorder recorder;
    const PMethod registered("X", signature(0, 22), recorder.callback());
    EXPECT_TRUE(registered.isValid());
    EXPECT_TRUE(registered.hasReturnValue());

    RecordingMemoryManager manager;
    // The memory manager set on the copy reaches the callback only through the copy; the original
    // still passes null. Setting it on one object does not change the other, while the name is
    // copied.
    PMethod copy = registered;
    copy.setMemoryManager(&manager);
    _tVariant result = typed(0);
    copy.call(&result, nullptr, 0);
    EXPECT_EQ(&manager, recorder.manager);
    registered.call(&result, nullptr, 0);
    EXPECT_EQ(nullptr, recorder.manager);
    EXPECT_EQ(PString("X"), copy.name());
}

namespace {

struct PropertyProbe
{
    int getterCalls = 0;
    int setterCalls = 0;
    int notifierCalls = 0;
    bool setterAnswer = true;
    IMemoryManager* manager = nullptr;

    // Builds a property named "Prop" with only the chosen callbacks. The getter writes type 3 with
    // value 42, and checked decides whether written values are type-checked.
    PProperty make(bool withGetter, bool withSetter, bool withNotifier, bool checked = false)
    {
        PPropertyGetter getter;
        PPropertySetter setter;
        PPropertyNotifier notifier;
        if (withGetter)
            getter = [this](_tVariant* out, IMemoryManager* m) {
                ++getterCalls;
                manager = m;
                out->type = 3;
                out->int32Value = 42;
                return true;
            };
        if (withSetter)
            setter = [this](_tVariant*) {
                ++setterCalls;
                return setterAnswer;
            };
        if (withNotifier)
            notifier = [this](_tVariant*) { ++notifierCalls; };
        return PProperty("Prop", PSemanticEntry(3, checked, PVariant()), getter, setter, notifier);
    }
};

} // namespace

// Without a setter, setValue answers false without throwing, clears the error to 0 and skips the
// notifier.
TEST(PPropertySetValue, NoSetterIsASilentFalse)
{
    PropertyProbe probe;
    PProperty property = probe.make(true, false, true);
    _tVariant value = typed(3);
    bool answer = true;
    EXPECT_NO_THROW(answer = property.setValue(&value));
    EXPECT_FALSE(answer);
    PError error(9, "old");
    EXPECT_FALSE(property.setValue(&value, &error));
    EXPECT_EQ(0, error.code());
    EXPECT_EQ(0, probe.notifierCalls);
}

TEST(PPropertySetValue, SetterAnswerAndNotifier)
{
    PropertyProbe probe;
    PProperty property = probe.make(true, true, true, true);
    _tVariant value = typed(3);
    PError error;

    // A setter answering false makes setValue false with code 0, and the notifier does not run.
    probe.setterAnswer = false;
    EXPECT_FALSE(property.setValue(&value, &error));
    EXPECT_EQ(0, error.code());
    EXPECT_EQ(0, probe.notifierCalls);

    probe.setterAnswer = true;
    EXPECT_TRUE(property.setValue(&value, &error));
    EXPECT_EQ(1, probe.notifierCalls);

    // A null record gives 102 and a text record gives 103, both before the setter. The setter
    // count stays at the two calls from above.
    EXPECT_FALSE(property.setValue(nullptr, &error));
    EXPECT_EQ(102, error.code());
    _tVariant text = typed(8);
    EXPECT_FALSE(property.setValue(&text, &error));
    EXPECT_EQ(103, error.code());
    EXPECT_EQ(2, probe.setterCalls);
}

// The notifier runs after the setter has succeeded, so its error is reported in code 70 while
// setValue still answers true. Without an error pointer that error is thrown.
TEST(PPropertySetValue, NotifierFailureAfterASuccessfulSetter)
{
    PProperty property("P", PSemanticEntry(3, false, PVariant()),
                       [](_tVariant*, IMemoryManager*) { return true; }, [](_tVariant*) { return true; },
                       [](_tVariant*) { raiseError(70, "notify"); });
    _tVariant value = typed(3);
    PError error;
    EXPECT_TRUE(property.setValue(&value, &error));
    EXPECT_EQ(70, error.code());
    EXPECT_THROW(property.setValue(&value), PError);
}

TEST(PPropertyGetValue, ChecksThenGetter)
{
    PropertyProbe probe;
    PProperty noGetter = probe.make(false, true, false);
    PError error;
    // A null output record is checked first (101), before the missing getter (105).
    EXPECT_FALSE(noGetter.getValue(nullptr, &error));
    EXPECT_EQ(101, error.code());
    _tVariant out = typed(0);
    EXPECT_FALSE(noGetter.getValue(&out, &error));
    EXPECT_EQ(105, error.code());

    RecordingMemoryManager manager;
    PProperty property = probe.make(true, false, false);
    // The memory manager set on the property is handed to the getter.
    property.setMemoryManager(&manager);
    EXPECT_TRUE(property.getValue(&out, &error));
    EXPECT_EQ(0, error.code());
    EXPECT_EQ(42, out.int32Value);
    EXPECT_EQ(&manager, probe.manager);

    // value() returns the record the getter filled, and throws when there is no getter.
    const _tVariant filled = property.value();
    EXPECT_EQ(3, filled.type);
    EXPECT_EQ(42, filled.int32Value);
    EXPECT_THROW(noGetter.value(), PError);
}

TEST(PProperty, Validity)
{
    PropertyProbe probe;
    EXPECT_FALSE(PProperty().isValid());
    EXPECT_FALSE(PProperty().isReadable());
    EXPECT_FALSE(PProperty().isWritable());
    // Validity needs a getter and a valid entry: a setter alone makes the property writable but
    // not valid. A getter with an empty PSemanticEntry is also invalid.
    EXPECT_TRUE(probe.make(true, false, false).isValid());
    EXPECT_FALSE(probe.make(false, true, false).isValid());
    EXPECT_TRUE(probe.make(false, true, false).isWritable());
    EXPECT_FALSE(PProperty("P", PSemanticEntry(), [](_tVariant*, IMemoryManager*) { return true; },
                           PPropertySetter(), PPropertyNotifier())
                     .isValid());
}

// A callback may give its own object a new value while it runs, freeing the
// record it came from; the call keeps that record until the callback and
// everything after it are done. Each callback goes on to read its own
// capture after the assignment, where the address sanitizer sees any use of
// freed memory.
TEST(CallbacksReplacingTheirOwnObject, RunToTheEndOfTheCall)
{
    const auto trace = std::make_shared<std::string>();
    _tVariant value = typed(3);
    _tVariant out = typed(0);

    PMethod method;
    // Assigning to method here drops the PMethod whose callback is running; the trace append after
    // it reads the capture.
    method = PMethod("M", signature(0, 0), [&method, trace](_tVariant*, _tVariant*, long, IMemoryManager*) {
        method = PMethod();
        *trace += "callback ";
        return true;
    });
    EXPECT_TRUE(method.call(nullptr, nullptr, 0));

    PProperty written;
    written = PProperty(
        "P", PSemanticEntry(3, false, PVariant()), [](_tVariant*, IMemoryManager*) { return true; },
        [&written, trace](_tVariant*) {
            // The setter clears its own property. The notifier still runs afterwards, as the trace
            // order shows.
            written = PProperty();
            *trace += "setter ";
            return true;
        },
        [trace](_tVariant*) { *trace += "notifier "; });
    EXPECT_TRUE(written.setValue(&value));

    PProperty read;
    const PPropertyGetter getter = [&read, trace](_tVariant* result, IMemoryManager*) {
        read = PProperty();
        *trace += "getter ";
        result->int32Value = 7;
        return true;
    };
    read = PProperty("P", PSemanticEntry(3, false, PVariant()), getter, PPropertySetter(), PPropertyNotifier());
    EXPECT_TRUE(read.getValue(&out));
    // getValue left read empty, because the getter reset it, so the property is rebuilt before
    // value() is tried.
    read = PProperty("P", PSemanticEntry(3, false, PVariant()), getter, PPropertySetter(), PPropertyNotifier());
    EXPECT_EQ(7, read.value().int32Value);

    PSemanticEntry entry;
    // The validator clears its own entry and then writes its error. check must still report 58
    // from it.
    entry = PSemanticEntry(
        3,
        [&entry, trace](const _tVariant*, PError* error) {
            entry = PSemanticEntry();
            *trace += "validator ";
            error->setError(58, "refused");
        },
        true, PVariant());
    PError error;
    EXPECT_FALSE(entry.check(&value, &error));
    EXPECT_EQ(58, error.code());

    // The getter appears twice, once for getValue and once for value(), and every callback ran to
    // its end in call order.
    EXPECT_EQ("callback setter notifier getter getter validator ", *trace);
}
