if
#jf y 
#if y /¥ oend
o
#if y /¥ oend
o<<f
#ifdef
#ifdef
?Tfe
}è