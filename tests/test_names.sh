#!/bin/sh
# The tests' names are readable and stable: ctest lists no dump of a value's bytes, and lists the
# same names twice in a row.
set -eu
build=$1
cd "$build"
first=$(ctest -N)
second=$(ctest -N)
if [ "$first" != "$second" ]; then
    echo "test names: two listings differ"
    exit 1
fi
if echo "$first" | grep -q -- '-byte object <'; then
    echo "test names: some show the bytes of their value:"
    echo "$first" | grep -- '-byte object <' | head
    exit 1
fi
echo "test names: $(echo "$first" | grep -c 'Test *#') tests, readable and stable"
