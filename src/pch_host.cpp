// Nothing of its own: the targets of this file only build the precompiled Qt headers that the
// rest of the code reuses (see the top-level CMakeLists.txt).
