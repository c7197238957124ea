// A program that carries a known version record, for reading it back in the tests.
#include "version_record.h"

PUNCTORA_VERSION_RECORD(1, 2, 0, 7);

int main()
{
    return 0;
}
