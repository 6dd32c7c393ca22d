/*
 * Asks the __has_ queries in #if, some with parentheses nested in the argument, where only the
 * matching one closes the query. The #define of __has_feature is made only if that name does not
 * count as defined; after the #undef it is tried bare. The last query never closes its
 * parenthesis.
 */
#if __has_feature(modules)
modules
#endif
#if !__has_builtin(__builtin_no_such_thing) && !__has_attribute(no_such_attribute)
plain
#endif
#if __has_extension(no_such_extension) || __building_module(_Builtin_intrinsics)
extension
#endif
#if __has_cpp_attribute(no::such) || __has_c_attribute(no_such) || __has_declspec_attribute(no_such)
attribute
#endif
#if __has_feature(a (b, (c)) d) + 1 == 1 && !__has_warning("-Wno-such")
nested_parens
#endif
#ifndef __has_feature
#define __has_feature(x) 1
#endif
#if __has_feature(any)
macro_wins
#endif
#undef __has_feature
#if __has_feature
bare_name
#else
bare_name_is_zero
#endif
#if __has_builtin(x
#endif
