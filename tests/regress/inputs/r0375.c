) * &&one
#end1 ) junk
foup  if
#if 1e+ yMÿÿÿÿ#if ( jeeyeÿen»if
#ifN