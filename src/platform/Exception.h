#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace plat {

/// Base of every error this program raises. `className()` is the class name that
/// log lines and exception rows show next to the message ("EConvertError: ...").
class Exception : public std::runtime_error
{
public:
  using std::runtime_error::runtime_error;
  virtual const char* className() const noexcept { return "Exception"; }
};

/// Class name of any exception: ours report their own, others read "Exception".
const char* exceptionClassName(const std::exception& e) noexcept;

} // namespace plat

/// Declares an error class `Name` derived from `Base` that reports "Name" as its
/// class name.
#define PLAT_DECLARE_EXCEPTION(Name, Base)                                                         \
  class Name : public Base                                                                         \
  {                                                                                                \
  public:                                                                                          \
    using Base::Base;                                                                              \
    const char* className() const noexcept override { return #Name; }                            \
  }

namespace plat {

/// A text that cannot be read as the number, date or value asked for.
PLAT_DECLARE_EXCEPTION(EConvertError, Exception);

/// A silent abort: the operation stops, and whoever catches it neither shows nor
/// logs it.
PLAT_DECLARE_EXCEPTION(EAbort, Exception);

} // namespace plat

namespace plat {

/// A value of another kind than the one a cast asks for ("Invalid class typecast").
PLAT_DECLARE_EXCEPTION(EInvalidCast, Exception);

} // namespace plat
