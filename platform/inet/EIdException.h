#pragma once

#include <stdexcept>

// A failed fetch. The program tells failures apart by nothing but this type; the text is for
// whoever debugs the client.
class EIdException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};
