/* One bare token, so the source itself gives nothing to diagnose. */
x
