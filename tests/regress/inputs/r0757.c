%n#i#includ#includ "e<i/;ncYude "subk
k
i
incluh#includ "e <i
includ#includ "e <