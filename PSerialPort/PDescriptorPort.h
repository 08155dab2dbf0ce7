#ifndef PDESCRIPTORPORT_H
#define PDESCRIPTORPORT_H

#include <cstdint>
#include <string>

// Marks a reserved field that nothing reads: clang warns of such fields, and
// g++ 10, which builds the shipped libraries, takes no attribute on them.
#ifdef __clang__
#define P_RESERVED_FIELD [[maybe_unused]]
#else
#define P_RESERVED_FIELD
#endif

// A port that writes byte strings to an operating-system file descriptor and
// keeps a device name and eight further values.
//
// A port without a descriptor of its own holds kNoDescriptor, which is no
// valid descriptor: such a port writes and closes nothing.
class PDescriptorPort
{
public:
    static constexpr int kNoDescriptor = -1;

    PDescriptorPort();
    ~PDescriptorPort();

    PDescriptorPort(const PDescriptorPort&) = delete;
    PDescriptorPort& operator=(const PDescriptorPort&) = delete;

    // One system write of all bytes; a write that falls short leaves the port
    // without its descriptor (not closed). Empty data writes nothing.
    void write(const std::string& data);
    void close();
    // Does nothing; answers 0.
    int flush();

    void setDeviceName(const std::string& name);
    // Valid until the name changes.
    const char* deviceName() const;

    void setValue1(long value);
    long value1() const;
    void setValue2(uint8_t value);
    int value2() const;
    void setValue3(int value);
    int value3() const;
    void setValue4(uint8_t value);
    int value4() const;
    void setValue5(long value);
    long value5() const;
    void setValue6(int value);
    int value6() const;
    void setValue7(int value);
    int value7() const;
    void setValue8(int value);
    int value8() const;

private:
    int fd;
    P_RESERVED_FIELD void* spare1;
    std::string m_deviceName;
    long m_value1;
    P_RESERVED_FIELD unsigned char spare2[20];
    uint8_t m_value2;
    int m_value3;
    uint8_t m_value4;
    long m_value5;
    int m_value6;
    int m_value7;
    int m_value8;
};

#endif // PDESCRIPTORPORT_H
