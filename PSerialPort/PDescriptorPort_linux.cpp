/*
 * Implements the descriptor port with POSIX write and close. Both calls act on the held descriptor
 * only while it is non-negative, and both leave kNoDescriptor behind once the descriptor is given
 * up, so later calls do nothing. The device name and the eight values are plain stored fields with
 * no effect on the descriptor.
 */
#include "PSerialPort/PDescriptorPort.h"

#include <unistd.h>

PDescriptorPort::PDescriptorPort()
    : fd(kNoDescriptor)
    , spare1(nullptr)
    , m_value1(0)
    , spare2()
    , m_value2(0)
    , m_value3(0)
    , m_value4(0)
    , m_value5(0)
    , m_value6(0)
    , m_value7(0)
    , m_value8(0)
{
}

PDescriptorPort::~PDescriptorPort()
{
    // Going through close releases a held descriptor with the port; a port that already gave up
    // its descriptor closes nothing here.
    close();
}

void PDescriptorPort::write(const std::string& data)
{
    if (fd < 0 || data.empty())
        return;
    const ssize_t written = ::write(fd, data.data(), data.size());
    // Both -1 and a short count, e.g. 6 of 10 bytes, count as failure; the rest is not retried,
    // and every later write stops at the guard above.
    if (written < 0 || static_cast<size_t>(written) != data.size())
        fd = kNoDescriptor;
}

void PDescriptorPort::close()
{
    if (fd >= 0)
        ::close(fd);
    // The reset happens even when nothing was open, so a close followed by the destructor never
    // closes the same number twice.
    fd = kNoDescriptor;
}

int PDescriptorPort::flush()
{
    return 0;
}

void PDescriptorPort::setDeviceName(const std::string& name)
{
    m_deviceName = name;
}

const char* PDescriptorPort::deviceName() const
{
    return m_deviceName.c_str();
}

void PDescriptorPort::setValue1(long value) { m_value1 = value; }
long PDescriptorPort::value1() const { return m_value1; }
void PDescriptorPort::setValue2(uint8_t value) { m_value2 = value; }
int PDescriptorPort::value2() const { return m_value2; }
void PDescriptorPort::setValue3(int value) { m_value3 = value; }
int PDescriptorPort::value3() const { return m_value3; }
void PDescriptorPort::setValue4(uint8_t value) { m_value4 = value; }
int PDescriptorPort::value4() const { return m_value4; }
void PDescriptorPort::setValue5(long value) { m_value5 = value; }
long PDescriptorPort::value5() const { return m_value5; }
void PDescriptorPort::setValue6(int value) { m_value6 = value; }
int PDescriptorPort::value6() const { return m_value6; }
void PDescriptorPort::setValue7(int value) { m_value7 = value; }
int PDescriptorPort::value7() const { return m_value7; }
void PDescriptorPort::setValue8(int value) { m_value8 = value; }
int PDescriptorPort::value8() const { return m_value8; }
