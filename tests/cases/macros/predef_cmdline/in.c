/* Uses predefined macros as text, then checks with #ifndef and #ifdef whether they count as
   defined. */
__LINE__ __FILE__ __STDC__
#ifndef __FILE__
nofile
#endif
#ifdef __TIME__
time
#endif
