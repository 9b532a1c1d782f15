#!/usr/bin/env bash
# Compiles the Java side of the bridge test and runs it on a real VM with JNI checking on.
# usage: run_jni_test.sh JAVAC JAVA LIBDIR SRCDIR WORKDIR CONTENTDIR direct|child-loader
set -euo pipefail
javac=$1 java=$2 libdir=$3 src=$4 work=$5 content=$6 mode=$7

rm -rf "$work" && mkdir -p "$work/classes" "$work/launcher" "$work/save"
"$javac" -d "$work/classes" "$src"/java/palmreed/smsPack/*.java
"$javac" -d "$work/launcher" "$src"/test/launcher/ChildLoaderLauncher.java

flags=(-Xcheck:jni -Djava.library.path="$libdir")
if [[ $mode == child-loader ]]; then
  # The game's classes are only in the child loader, never on the class path.
  cmd=("$java" "${flags[@]}" -cp "$work/launcher" ChildLoaderLauncher "$work/classes" "$content" "$work/save")
else
  cmd=("$java" "${flags[@]}" -cp "$work/classes" palmreed.smsPack.JniRoundTrip "$content" "$work/save")
fi

set +e
output=$("${cmd[@]}" 2>&1)
status=$?
set -e
echo "$output"
# -Xcheck:jni reports misuse as warnings without failing the run: treat them as failures.
if grep -q -e "WARNING in native method" -e "FATAL ERROR" <<<"$output"; then
  echo "JNI checking reported a problem" >&2
  exit 1
fi
exit $status
